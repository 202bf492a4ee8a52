<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>ADCTimingVoltage</name>
    <message>
        <source>Reset to default</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Change the Low and High values</source>
        <translation>Modificare i valori minimo e massimo</translation>
    </message>
    <message>
        <source>Actual Value [V]</source>
        <translation>Valore attuale [V]</translation>
    </message>
    <message>
        <source>Limit Hight [V]</source>
        <translation>Limite alto [V]</translation>
    </message>
    <message>
        <source>Limit Low [V]</source>
        <translation>Limite basso [V]</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>GIRO</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
</context>
<context>
    <name>About</name>
    <message>
        <source>Serial Number</source>
        <translation>Numero di serie</translation>
    </message>
    <message>
        <source>Host Name</source>
        <translation>Nome host</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message>
        <source>Build Date</source>
        <translation>Data di compilazione</translation>
    </message>
    <message>
        <source>OS Build Date</source>
        <translation>Data di compilazione SO</translation>
    </message>
    <message>
        <source>TU Version: </source>
        <translation>Versione TU: </translation>
    </message>
</context>
<context>
    <name>AppStackItem</name>
    <message>
        <source>Fast Settings</source>
        <translation>Impostazioni rapide</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosità</translation>
    </message>
</context>
<context>
    <name>AthleteList</name>
    <message>
        <source>Export Excel</source>
        <translation>Esporta Excel</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuovo</translation>
    </message>
    <message>
        <source>Import Excel</source>
        <translation>Importa Excel</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Elimina tutto</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>Cerca pett.</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Cerca #</translation>
    </message>
    <message>
        <source>Delete selected athlete</source>
        <translation>Eliminare l&apos;atleta selezionato</translation>
    </message>
    <message>
        <source>Delete all athletes</source>
        <translation>Eliminare tutti gli atleti</translation>
    </message>
    <message>
        <source>Spreadsheet import and export are not available yet</source>
        <translation>Importazione ed esportazione di fogli di calcolo non ancora disponibili</translation>
    </message>
    <message>
        <source>Import excel file done</source>
        <translation>File Excel importato</translation>
    </message>
    <message>
        <source>Error to import excel file</source>
        <translation>Errore nell&apos;importazione del file Excel</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>File Excel esportato</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Errore nell&apos;esportazione del file Excel</translation>
    </message>
    <message>
        <source>Send data to network</source>
        <translation>Dati inviati alla rete</translation>
    </message>
</context>
<context>
    <name>AthleteListForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>Pett.</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Cognome</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>Nation</source>
        <translation>Naz.</translation>
    </message>
    <message>
        <source>Search Bib...</source>
        <translation>Cerca pettorale...</translation>
    </message>
    <message>
        <source>Search #...</source>
        <translation>Cerca #...</translation>
    </message>
    <message>
        <source>No athletes</source>
        <translation>Nessun atleta</translation>
    </message>
</context>
<context>
    <name>AvailableDisplayboardList</name>
    <message>
        <source>Pelora LED</source>
        <translation>Pelora LED</translation>
    </message>
    <message>
        <source>Pannero LED</source>
        <translation>Pannero LED</translation>
    </message>
    <message>
        <source>Pelora</source>
        <translation>Pelora</translation>
    </message>
    <message>
        <source>Pannero</source>
        <translation>Pannero</translation>
    </message>
    <message>
        <source>Tavicor</source>
        <translation>Tavicor</translation>
    </message>
    <message>
        <source>ALGE</source>
        <translation>ALGE</translation>
    </message>
    <message>
        <source>Omega Ares</source>
        <translation>Omega Ares</translation>
    </message>
    <message>
        <source>Omega OSM6</source>
        <translation>Omega OSM6</translation>
    </message>
    <message>
        <source>TAG Heuer HL975</source>
        <translation>TAG Heuer HL975</translation>
    </message>
    <message>
        <source>Longines</source>
        <translation>Longines</translation>
    </message>
    <message>
        <source>Omega Tl5005</source>
        <translation>Omega Tl5005</translation>
    </message>
    <message>
        <source>Gemini</source>
        <translation>Gemini</translation>
    </message>
    <message>
        <source>Telecron</source>
        <translation>Telecron</translation>
    </message>
    <message>
        <source>1 ELEMENT</source>
        <translation>1 ELEMENT</translation>
    </message>
    <message>
        <source>2 ELEMENTS</source>
        <translation>2 ELEMENTS</translation>
    </message>
    <message>
        <source>3 ELEMENTS</source>
        <translation>3 ELEMENTS</translation>
    </message>
    <message>
        <source>4 ELEMENTS</source>
        <translation>4 ELEMENTS</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Tabellone</translation>
    </message>
</context>
<context>
    <name>AvailableDisplayboards</name>
    <message>
        <source>Time %c Track</source>
        <translation>Tempo pista %c</translation>
    </message>
    <message>
        <source>Running Time</source>
        <translation>Tempo in corsa</translation>
    </message>
    <message>
        <source>Num Time %c Track</source>
        <translation>Num tempo pista %c</translation>
    </message>
    <message>
        <source>Num Time</source>
        <translation>Num tempo</translation>
    </message>
    <message>
        <source>Time + Split + Lap</source>
        <translation>Tempo + intermedio + giro</translation>
    </message>
    <message>
        <source>Name Time</source>
        <translation>Nome tempo</translation>
    </message>
    <message>
        <source>Name %s</source>
        <translation>Nome %s</translation>
    </message>
    <message>
        <source>Point Time</source>
        <translation>Punti tempo</translation>
    </message>
    <message>
        <source>Rank Num Time</source>
        <translation>Pos. num tempo</translation>
    </message>
    <message>
        <source>Rank Num</source>
        <translation>Pos. num</translation>
    </message>
    <message>
        <source>Gap + Running + Gap</source>
        <translation>Distacco + in corsa + distacco</translation>
    </message>
    <message>
        <source> Elim.</source>
        <translation> Elim.</translation>
    </message>
    <message>
        <source>P</source>
        <comment>Penalty</comment>
        <translation>P</translation>
    </message>
    <message>
        <source>N</source>
        <comment>Number</comment>
        <translation>N</translation>
    </message>
    <message>
        <source>%6.2f%s N.%5u</source>
        <comment>Number</comment>
        <translation>%6.2f%s N.%5u</translation>
    </message>
    <message>
        <source>%6.2f%s N.     </source>
        <comment>Number</comment>
        <translation>%6.2f%s N.     </translation>
    </message>
    <message>
        <source>---.--%s N.%5u</source>
        <comment>Number</comment>
        <translation>---.--%s N.%5u</translation>
    </message>
    <message>
        <source>---.--%s N.     </source>
        <comment>Number</comment>
        <translation>---.--%s N.     </translation>
    </message>
    <message>
        <source>R Rank N Num</source>
        <translation>R Rank N Num</translation>
    </message>
    <message>
        <source>R12 L345 %s</source>
        <translation>R12 L345 %s</translation>
    </message>
    <message>
        <source>R12 N345 %s</source>
        <translation>R12 N345 %s</translation>
    </message>
    <message>
        <source>RRank LLane Time</source>
        <translation>RRank LLane Time</translation>
    </message>
    <message>
        <source>RRank NNum Time</source>
        <translation>RRank NNum Time</translation>
    </message>
    <message>
        <source>R</source>
        <comment>Rank</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>R   N--- </source>
        <comment>Ranking &amp; Number</comment>
        <translation>R   N--- </translation>
    </message>
    <message>
        <source>R   L             </source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R   L             </translation>
    </message>
    <message>
        <source>R   N             </source>
        <comment>Ranking &amp; Number</comment>
        <translation>R   N             </translation>
    </message>
    <message>
        <source>Static Split Time</source>
        <translation>Tempo intermedio statico</translation>
    </message>
    <message>
        <source>Static LAP Time</source>
        <translation>Tempo giro statico</translation>
    </message>
    <message>
        <source>Speed lap</source>
        <translation>Velocità giro</translation>
    </message>
    <message>
        <source>Radio Speed</source>
        <translation>Velocità radio</translation>
    </message>
    <message>
        <source>Athlete Name</source>
        <translation>Nome atleta</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>L Lap N Num</source>
        <translation>L Lap N Num</translation>
    </message>
    <message>
        <source>L123 N345</source>
        <translation>L123 N345</translation>
    </message>
    <message>
        <source>Dynamic Lap Time</source>
        <translation>Tempo giro dinamico</translation>
    </message>
    <message>
        <source>L   N%3.1u</source>
        <comment>Lap &amp; Number</comment>
        <translation>L   N%3.1u</translation>
    </message>
    <message>
        <source>L   N---</source>
        <comment>Lap &amp; Number</comment>
        <translation>L   N---</translation>
    </message>
    <message>
        <source>L F N%3.1u</source>
        <comment>Finals Lap &amp; Number</comment>
        <translation>L F N%3.1u</translation>
    </message>
    <message>
        <source>L F N---</source>
        <comment>Finals Lap &amp; Number</comment>
        <translation>L F N---</translation>
    </message>
    <message>
        <source>L-- N%3.1u</source>
        <comment>Lap &amp; Number</comment>
        <translation>L-- N%3.1u</translation>
    </message>
    <message>
        <source>L-- N---</source>
        <comment>Lap &amp; Number</comment>
        <translation>L-- N---</translation>
    </message>
    <message>
        <source>L%2.1u N%3.1u</source>
        <comment>Lap &amp; Number</comment>
        <translation>L%2.1u N%3.1u</translation>
    </message>
    <message>
        <source>L%2.1u N--- </source>
        <comment>Lap &amp; Number</comment>
        <translation>L%2.1u N--- </translation>
    </message>
    <message>
        <source>Average Speed</source>
        <translation>Velocità media</translation>
    </message>
    <message>
        <source>Num Time (Narrow)</source>
        <translation>Num Time (Narrow)</translation>
    </message>
    <message>
        <source>Num Time (Narrow) + Rank</source>
        <translation>Num Time (Narrow) + Rank</translation>
    </message>
    <message>
        <source>Num Name Speed</source>
        <translation>Num Name Speed</translation>
    </message>
    <message>
        <source>Num Name</source>
        <translation>Num Name</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocità</translation>
    </message>
    <message>
        <source>Num Speed</source>
        <translation>Num Speed</translation>
    </message>
    <message>
        <source>1 Num Time Name</source>
        <translation>1 N. Tempo Nome</translation>
    </message>
    <message>
        <source>2 Num Time Name</source>
        <translation>2 N. Tempo Nome</translation>
    </message>
    <message>
        <source>3 Num Time Name</source>
        <translation>3 N. Tempo Nome</translation>
    </message>
    <message>
        <source>%3u 45678 %s Name</source>
        <translation>%3u 45678 %s Nome</translation>
    </message>
    <message>
        <source>Time + prev + next</source>
        <translation>Tempo + prec+succ</translation>
    </message>
    <message>
        <source>Num Time Name + prev + next</source>
        <translation>Num Tempo Nome + prec+succ</translation>
    </message>
    <message>
        <source>Next in rank</source>
        <translation>Succ. class.</translation>
    </message>
    <message>
        <source>Previous in rank</source>
        <translation>Prec. in class.</translation>
    </message>
    <message>
        <source>Rank Num Time Name</source>
        <translation>Pos Num Tempo Nome</translation>
    </message>
    <message>
        <source>%u 123 %s Name</source>
        <translation>%u 123 %s Nome</translation>
    </message>
    <message>
        <source>Rolling rank from 1st (2 Pos)</source>
        <translation>Class. rot. dal 1° (2 pos)</translation>
    </message>
    <message>
        <source>Rolling rank from 3th (2 Pos)</source>
        <translation>Class. rot. dal 3° (2 pos)</translation>
    </message>
    <message>
        <source>Rolling rank from 1st (3 Pos)</source>
        <translation>Class. rot. dal 1° (3 pos)</translation>
    </message>
    <message>
        <source>Rolling rank from 4th (3 Pos)</source>
        <translation>Class. rot. dal 4° (3 pos)</translation>
    </message>
    <message>
        <source>Rolling rank from %u 23456 %s Name</source>
        <translation>Class. rot. dal   %u 23456 %s Nome</translation>
    </message>
    <message>
        <source>Rolling rank from 1st (1 Pos)</source>
        <translation>Class. rot. dal 1° (1 pos)</translation>
    </message>
    <message>
        <source>Rolling rank from 2nd (1 Pos)</source>
        <translation>Class. rot. dal 2° (1 pos)</translation>
    </message>
    <message>
        <source>Rolling rank from 3th (1 Pos)</source>
        <translation>Class. rot. dal 3° (1 pos)</translation>
    </message>
    <message>
        <source>Time G</source>
        <translation>Time G</translation>
    </message>
    <message>
        <source>Time &amp; Rol 2 Rank</source>
        <translation>Tempo &amp; Rot 2 Cl.</translation>
    </message>
    <message>
        <source>Rt 2R L Time</source>
        <translation>Rt 2R L T.</translation>
    </message>
    <message>
        <source>Time &amp; Rol 3Rank</source>
        <translation>Tempo &amp; Rot 3Cl.</translation>
    </message>
    <message>
        <source>Rt 3R L Time</source>
        <translation>Rt 3R L T.</translation>
    </message>
    <message>
        <source>Time &amp; Rol 2 Rank L Time N.</source>
        <translation>Tempo &amp; Rot 2 Cl. L T. N.</translation>
    </message>
    <message>
        <source>Time &amp; Rol 3 Rank</source>
        <translation>Tempo &amp; Rot 3 Cl.</translation>
    </message>
    <message>
        <source>Time &amp; Rol 3 Rank L Time N.</source>
        <translation>Tempo &amp; Rot 3 Cl. L T. N.</translation>
    </message>
    <message>
        <source>Next to beat</source>
        <translation>Da battere</translation>
    </message>
    <message>
        <source>Time + Time To Beat</source>
        <translation>Tempo + Tempo rif.</translation>
    </message>
    <message>
        <source>R 123 %s Name</source>
        <translation>R 123 %s Nome</translation>
    </message>
    <message>
        <source>Time + Next To Beat</source>
        <translation>Tempo + Da battere</translation>
    </message>
    <message>
        <source>Rank Num Time Name BIG</source>
        <translation>Pos Num Tempo Nome GR.</translation>
    </message>
    <message>
        <source>Next To Beat BIG</source>
        <translation>Da batt. GRANDE</translation>
    </message>
    <message>
        <source>L</source>
        <comment>Lane</comment>
        <translation>C</translation>
    </message>
    <message>
        <source>N123 4.5678 P45.67</source>
        <translation>N123 4.5678 P45.67</translation>
    </message>
    <message>
        <source>N123 34.567 P45.67</source>
        <translation>N123 34.567 P45.67</translation>
    </message>
    <message>
        <source>N123 345.67 P45.67</source>
        <translation>N123 345.67 P45.67</translation>
    </message>
    <message>
        <source>N123 2345.6 P45.67</source>
        <translation>N123 2345.6 P45.67</translation>
    </message>
    <message>
        <source>N123 123456 P45.67</source>
        <translation>N123 123456 P45.67</translation>
    </message>
    <message>
        <source>N123 R12 P45.67 4.5678</source>
        <translation>N123 R12 P45.67 4.5678</translation>
    </message>
    <message>
        <source>N123 R12 P45.67 34.567</source>
        <translation>N123 R12 P45.67 34.567</translation>
    </message>
    <message>
        <source>N123 R12 P45.67 345.67</source>
        <translation>N123 R12 P45.67 345.67</translation>
    </message>
    <message>
        <source>N123 R12 P45.67 2345.6</source>
        <translation>N123 R12 P45.67 2345.6</translation>
    </message>
    <message>
        <source>N123 R12 P45.67 123456</source>
        <translation>N123 R12 P45.67 123456</translation>
    </message>
    <message>
        <source>Rolling rank from 5th (2 Pos)</source>
        <translation>Class. rot. dal 5° (2 pos)</translation>
    </message>
</context>
<context>
    <name>BrevaneChannel</name>
    <message>
        <source>Brevane Channel</source>
        <translation>Canale Brevane</translation>
    </message>
    <message>
        <source>Group Id</source>
        <translation>ID gruppo</translation>
    </message>
</context>
<context>
    <name>Brightness</name>
    <message>
        <source>Set brightness</source>
        <translation>Regola luminosità</translation>
    </message>
    <message>
        <source>Auto brightness</source>
        <translation>Luminosità automatica</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Power save</source>
        <translation>Risparmio energetico</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1 minuto</translation>
    </message>
    <message>
        <source>2 Minutes</source>
        <translation>2 minuti</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>5 minuti</translation>
    </message>
    <message>
        <source>10 Minutes</source>
        <translation>10 minuti</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minuti</translation>
    </message>
    <message>
        <source>High contrast Timing Menu</source>
        <translation>Menu cronometraggio ad alto contrasto</translation>
    </message>
</context>
<context>
    <name>Calculator</name>
    <message>
        <source>Error in inserting time</source>
        <translation>Errore nell&apos;inserimento del tempo</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Esegui</translation>
    </message>
    <message>
        <source>Result time</source>
        <translation>Tempo risultante</translation>
    </message>
    <message>
        <source>Result date</source>
        <translation>Data risultante</translation>
    </message>
</context>
<context>
    <name>Clima</name>
    <message>
        <source>Air temp.</source>
        <comment>Max 10 chars</comment>
        <translation>Temp. aria</translation>
    </message>
    <message>
        <source>Snow temp</source>
        <comment>Max 10 chars</comment>
        <translation>Temp. neve</translation>
    </message>
    <message>
        <source>Dew point</source>
        <comment>Max 10 chars</comment>
        <translation>P. rugiada</translation>
    </message>
    <message>
        <source>Air speed</source>
        <comment>Max 10 chars</comment>
        <translation>Vel. vento</translation>
    </message>
    <message>
        <source>Direction</source>
        <comment>Max 10 chars</comment>
        <translation>Direzione</translation>
    </message>
    <message>
        <source>Humidity</source>
        <comment>Max 10 chars</comment>
        <translation>Umidità</translation>
    </message>
    <message>
        <source>Pressure</source>
        <comment>Max 10 chars</comment>
        <translation>Pressione</translation>
    </message>
    <message>
        <source>*** CLIMATIC DATA ***</source>
        <translation>** DATI CLIMATICI **</translation>
    </message>
    <message>
        <source>Date : </source>
        <translation>Data : </translation>
    </message>
    <message>
        <source>Hour : </source>
        <translation>Ora  : </translation>
    </message>
</context>
<context>
    <name>ClimaSettings</name>
    <message>
        <source>Weather Station</source>
        <translation>Stazione meteo</translation>
    </message>
    <message>
        <source>Station in use</source>
        <translation>Stazione in uso</translation>
    </message>
    <message>
        <source>Lines A and B at 19200 baud</source>
        <translation>Linee A e B a 19200 baud</translation>
    </message>
    <message>
        <source>Print at finish</source>
        <translation>Stampa all&apos;arrivo</translation>
    </message>
    <message>
        <source>Printout every</source>
        <translation>Stampa ogni</translation>
    </message>
    <message>
        <source>[s] 0: no periodic printout</source>
        <translation>[s] 0: nessuna stampa periodica</translation>
    </message>
    <message>
        <source>Averaging window</source>
        <translation>Finestra di media</translation>
    </message>
</context>
<context>
    <name>CommunicationDevicesSetup</name>
    <message>
        <source>Devices setup</source>
        <translation>Impostazione dispositivi</translation>
    </message>
</context>
<context>
    <name>DisplayboardAutoConfig</name>
    <message>
        <source>Autoconfig LED Displayboards</source>
        <translation>Autoconfigurazione tabelloni LED</translation>
    </message>
    <message>
        <source>Wait for OK on the displayboards</source>
        <translation>Attendere OK sui tabelloni</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Cable on row</source>
        <translation>Cavo sulla riga</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direzione</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Su</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Giù</translation>
    </message>
</context>
<context>
    <name>DisplayboardList</name>
    <message>
        <source>Modify</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Cancella tutto</translation>
    </message>
    <message>
        <source>Set IP Address</source>
        <translation>Imposta indirizzo IP</translation>
    </message>
    <message>
        <source>Preset Config.</source>
        <translation>Config. preimp.</translation>
    </message>
    <message>
        <source>Exceeded the maximum number of available displayboards</source>
        <translation>Superato il numero massimo di tabelloni disponibili</translation>
    </message>
    <message>
        <source>Delete all displayboard</source>
        <translation>Cancella tutti i tabelloni</translation>
    </message>
    <message>
        <source>Two displayboards cannot have the same address</source>
        <translation>Due tabelloni non possono avere lo stesso indirizzo</translation>
    </message>
    <message>
        <source>Two displayboards cannot have the same ip address</source>
        <translation>Due tabelloni non possono avere lo stesso indirizzo IP</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Preset Configurations</source>
        <translation>Configurazioni preimpostate</translation>
    </message>
    <message>
        <source>Displayboards List</source>
        <translation>Elenco tabelloni</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Visualizza</translation>
    </message>
    <message>
        <source>Num.</source>
        <translation>Num.</translation>
    </message>
    <message>
        <source>Visualization</source>
        <translation>Visualizzazione</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
</context>
<context>
    <name>DisplayboardSettings</name>
    <message>
        <source>Displayboards Settings</source>
        <translation>Impostazioni tabelloni</translation>
    </message>
    <message>
        <source>Time of Day</source>
        <translation>Ora del giorno</translation>
    </message>
    <message>
        <source>Running Time</source>
        <translation>Tempo in corsa</translation>
    </message>
    <message>
        <source>Ranking on Displayboard</source>
        <translation>Classifica sul tabellone</translation>
    </message>
    <message>
        <source>Serial Speed</source>
        <translation>Velocità seriale</translation>
    </message>
    <message>
        <source>Stop Pause [s]</source>
        <translation>Pausa dopo stop [s]</translation>
    </message>
    <message>
        <source>Lap Pause [s]</source>
        <translation>Pausa dopo giro [s]</translation>
    </message>
    <message>
        <source>Tick delay [ms]</source>
        <translation>Ritardo tick [ms]</translation>
    </message>
    <message>
        <source>Running time decimals</source>
        <translation>Decimali tempo in corsa</translation>
    </message>
    <message>
        <source>Show Running time with decimals</source>
        <translation>Mostra il tempo in corsa con decimali</translation>
    </message>
    <message>
        <source>Show Nation</source>
        <translation>Mostra nazione</translation>
    </message>
    <message>
        <source>Time Without Point</source>
        <translation>Tempo senza punto</translation>
    </message>
    <message>
        <source>Show Time Without Point</source>
        <translation>Mostra il tempo senza punto</translation>
    </message>
    <message>
        <source>Block After First Arrival</source>
        <translation>Blocca dopo il primo arrivo</translation>
    </message>
    <message>
        <source>Show all laps</source>
        <translation>Mostra tutti i giri</translation>
    </message>
    <message>
        <source>Show laps of all athletes</source>
        <translation>Mostra i giri di tutti gli atleti</translation>
    </message>
    <message>
        <source>Show Lap</source>
        <translation>Mostra giro</translation>
    </message>
    <message>
        <source>Visualization Mode</source>
        <translation>Modalità di visualizzazione</translation>
    </message>
    <message>
        <source>Net port</source>
        <translation>Porta di rete</translation>
    </message>
    <message>
        <source>Use Multi Language</source>
        <translation>Usa multilingua</translation>
    </message>
    <message>
        <source>Use Multi Language for Names</source>
        <translation>Usa multilingua per i nomi</translation>
    </message>
    <message>
        <source>Show Accent</source>
        <translation>Mostra accenti</translation>
    </message>
    <message>
        <source>Show Accent in Multi Language Names</source>
        <translation>Mostra accenti nei nomi multilingua</translation>
    </message>
    <message>
        <source>Use displayboard font</source>
        <translation>Usa il font del tabellone</translation>
    </message>
    <message>
        <source>Use Multi Language default font of displayboard</source>
        <translation>Usa il font multilingua predefinito del tabellone</translation>
    </message>
    <message>
        <source>Max Scroll</source>
        <translation>Scorrimento max.</translation>
    </message>
    <message>
        <source>Pause Scroll [s]</source>
        <translation>Pausa scorrimento [s]</translation>
    </message>
    <message>
        <source>Rank time as gap</source>
        <translation>Tempo in classifica come distacco</translation>
    </message>
    <message>
        <source>Rotating Rank By Page</source>
        <translation>Classifica a rotazione per pagina</translation>
    </message>
    <message>
        <source>Show Rank Lap</source>
        <translation>Mostra posizione al giro</translation>
    </message>
    <message>
        <source>Can&apos;t set Running time with decimal with Serial speed at 1200</source>
        <translation>Impossibile impostare il tempo in corsa con decimali con velocità seriale a 1200</translation>
    </message>
</context>
<context>
    <name>DualTimerSidePanel</name>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Pett.</translation>
    </message>
    <message>
        <source>Evt</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Errore nell&apos;inserimento del tempo</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
</context>
<context>
    <name>DualTimerTrackPanel</name>
    <message>
        <source>F</source>
        <extracomment>Forerunner</extracomment>
        <translation>A</translation>
    </message>
    <message>
        <source>L</source>
        <extracomment>Lap</extracomment>
        <translation>G</translation>
    </message>
</context>
<context>
    <name>EditEvents</name>
    <message>
        <source>New</source>
        <translation>Nuovo</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Pett.</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Evt</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>No events</source>
        <translation>Nessun evento</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Esporta Excel</translation>
    </message>
</context>
<context>
    <name>EditSwimmingEvents</name>
    <message>
        <source>Recover</source>
        <translation>Recup.</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>Annulla ev.</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplica</translation>
    </message>
    <message>
        <source>Assign backup</source>
        <translation>Assegna backup</translation>
    </message>
    <message>
        <source>Hide
Annulled</source>
        <translation>Senza
annull.</translation>
    </message>
    <message>
        <source>Show
Annulled</source>
        <translation>Con
annull.</translation>
    </message>
    <message>
        <source>START
Filter</source>
        <translation>Filtro
START</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Cerca #</translation>
    </message>
    <message>
        <source>Can&apos;t edit annulled event</source>
        <translation>Impossibile modificare un evento annullato</translation>
    </message>
    <message>
        <source>Can&apos;t delete this event</source>
        <translation>Impossibile eliminare questo evento</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Annul selected event</source>
        <translation>Annulla l&apos;evento selezionato</translation>
    </message>
    <message>
        <source>Insert the lane</source>
        <translation>Inserire la corsia</translation>
    </message>
    <message>
        <source>Insert the lap number</source>
        <translation>Inserire il numero del giro</translation>
    </message>
    <message>
        <source>Duplicate start for this race</source>
        <translation>Duplica la partenza di questa batteria</translation>
    </message>
    <message>
        <source>Change race</source>
        <translation>Cambia batteria</translation>
    </message>
    <message>
        <source>Insert the run</source>
        <translation>Inserire la manche</translation>
    </message>
    <message>
        <source>Insert the #</source>
        <translation>Inserire il #</translation>
    </message>
    <message>
        <source>Event not found!</source>
        <translation>Ev. non trovato!</translation>
    </message>
</context>
<context>
    <name>EditSwimmingEventsForm.ui</name>
    <message>
        <source>Race</source>
        <translation>Gara</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tmp.</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Lane</source>
        <translation>Cors</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Lap</translation>
    </message>
    <message>
        <source>Flag</source>
        <translation>Flag</translation>
    </message>
</context>
<context>
    <name>GPS</name>
    <message>
        <source>Satellites</source>
        <translation>Satelliti</translation>
    </message>
    <message>
        <source>GPS status: </source>
        <translation>Stato GPS: </translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connesso</translation>
    </message>
    <message>
        <source>Waiting for signal</source>
        <translation>In attesa del segnale</translation>
    </message>
    <message>
        <source>External Antenna</source>
        <translation>Antenna esterna</translation>
    </message>
    <message>
        <source>Internal Antenna</source>
        <translation>Antenna interna</translation>
    </message>
    <message>
        <source>Sync status: </source>
        <translation>Stato sincronizzazione: </translation>
    </message>
    <message>
        <source>Satellites: </source>
        <translation>Satelliti: </translation>
    </message>
    <message>
        <source>Pos: </source>
        <translation>Pos: </translation>
    </message>
    <message>
        <source>Altitude [m]: </source>
        <translation>Altitudine [m]: </translation>
    </message>
    <message>
        <source>GPS Enabled</source>
        <translation>GPS abilitato</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>GPS Sync Mode</source>
        <translation>Modalità sincronizzazione GPS</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuna</translation>
    </message>
    <message>
        <source>One Time</source>
        <translation>Una volta</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Fuso orario</translation>
    </message>
</context>
<context>
    <name>GPSSatellites</name>
    <message>
        <source>Sats in view: </source>
        <translation>Sat. visibili: </translation>
    </message>
    <message>
        <source>Used: </source>
        <translation>Usati: </translation>
    </message>
    <message>
        <source>Avg CNO: </source>
        <translation>CNO medio: </translation>
    </message>
</context>
<context>
    <name>Groups</name>
    <message>
        <source>New group</source>
        <translation>Nuovo gruppo</translation>
    </message>
    <message>
        <source>New subgroup</source>
        <translation>Nuovo sottogr.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Stampa</translation>
    </message>
    <message>
        <source>Del group</source>
        <translation>Elimina gruppo</translation>
    </message>
    <message>
        <source>Del all groups</source>
        <translation>Elimina tutti</translation>
    </message>
    <message>
        <source>Del subgroup</source>
        <translation>Elim. sottogr.</translation>
    </message>
    <message>
        <source>Del subgroups</source>
        <translation>Elimina tutti</translation>
    </message>
    <message>
        <source>Error in inserting bib number</source>
        <translation>Errore nell&apos;inserimento del pettorale</translation>
    </message>
    <message>
        <source>Insert the group name</source>
        <translation>Inserire il nome del gruppo</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppo</translation>
    </message>
    <message>
        <source>Insert the run</source>
        <translation>Inserire la manche</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Delete selected group</source>
        <translation>Eliminare il gruppo selezionato</translation>
    </message>
    <message>
        <source>Delete all groups</source>
        <translation>Eliminare tutti i gruppi</translation>
    </message>
    <message>
        <source>Delete selected sub group</source>
        <translation>Eliminare il sottogruppo selezionato</translation>
    </message>
    <message>
        <source>Delete all sub group</source>
        <translation>Eliminare tutti i sottogruppi</translation>
    </message>
    <message>
        <source>Printing the groups is not available yet</source>
        <translation>La stampa dei gruppi non è ancora disponibile</translation>
    </message>
    <message>
        <source>Send data to network</source>
        <translation>Dati inviati alla rete</translation>
    </message>
</context>
<context>
    <name>GroupsForm.ui</name>
    <message>
        <source>Copy from run</source>
        <translation>Copia da manche</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Giro</translation>
    </message>
    <message>
        <source>From Bib</source>
        <translation>Dal pett.</translation>
    </message>
    <message>
        <source>To Bib</source>
        <translation>Al pett.</translation>
    </message>
</context>
<context>
    <name>HandleEvents</name>
    <message>
        <source>%1 is not synchronized!</source>
        <translation>%1 non è sincronizzato!</translation>
    </message>
    <message>
        <source>This frequency could be busy. Please find another frequency</source>
        <translation>Questa frequenza potrebbe essere occupata. Cercare un&apos;altra frequenza</translation>
    </message>
</context>
<context>
    <name>HardwareToggles</name>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Printer enabled</source>
        <translation>Stampante abilitata</translation>
    </message>
    <message>
        <source>Recharge enabled</source>
        <translation>Ricarica abilitata</translation>
    </message>
    <message>
        <source>Touch point visualize enabled</source>
        <translation>Visualizza punto di tocco</translation>
    </message>
    <message>
        <source>GPU active</source>
        <translation>GPU attiva</translation>
    </message>
</context>
<context>
    <name>HippodromeSequence</name>
    <message>
        <source>Add Sequence</source>
        <translation>Aggiungi sequenza</translation>
    </message>
    <message>
        <source>Remove Sequence</source>
        <translation>Rimuovi sequenza</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>Aggiungi elemento</translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation>Rimuovi elemento</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Errore nell&apos;inserimento del tempo</translation>
    </message>
    <message>
        <source>Insert the code</source>
        <translation>Inserire il codice</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Hippodrome Sequences</source>
        <translation>Sequenze ippodromo</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Codice</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Total distance [m]</source>
        <translation>Distanza totale [m]</translation>
    </message>
    <message>
        <source>LAP #</source>
        <translation>GIRO #</translation>
    </message>
    <message>
        <source>CHANNEL</source>
        <translation>CANALE</translation>
    </message>
    <message>
        <source>FROM</source>
        <translation>DA</translation>
    </message>
    <message>
        <source>TO</source>
        <translation>A</translation>
    </message>
    <message>
        <source>DISTANCE FROM STOP</source>
        <translation>DISTANZA DA STOP</translation>
    </message>
</context>
<context>
    <name>ImportExport</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Not available yet</source>
        <translation>Non ancora disponibile</translation>
    </message>
    <message>
        <source>Type the path of the file</source>
        <translation>Digitare il percorso del file</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM</name>
    <message>
        <source>DB pool already open</source>
        <translation>Pool DB già aperto</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::BaseDal</name>
    <message>
        <source>No row of table %1 has the key %2</source>
        <translation>Nessuna riga della tabella %1 ha la chiave %2</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::EventsDal</name>
    <message>
        <source>Entity not found</source>
        <translation>Entità non trovata</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::NextTosDal</name>
    <message>
        <source>No next-to entry to place</source>
        <translation>Nessuna voce dei prossimi da posizionare</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::RacesFileSystemDal</name>
    <message>
        <source>The race database in use is not deleted: %1</source>
        <translation>Il database della gara in uso non viene eliminato: %1</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>file inesistente</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::RawEventsDal</name>
    <message>
        <source>No raw event has the key %1</source>
        <translation>Nessun evento grezzo ha la chiave %1</translation>
    </message>
    <message>
        <source>No raw-event database is named</source>
        <translation>Nessun database degli eventi grezzi indicato</translation>
    </message>
    <message>
        <source>The raw-event database script &quot;%1&quot; cannot be read</source>
        <translation>Impossibile leggere lo script &quot;%1&quot; del database degli eventi grezzi</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::SettingsDal</name>
    <message>
        <source>Setting %1 (%2) has no race</source>
        <translation>L&apos;impostazione %1 (%2) non appartiene a nessuna gara</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Application</name>
    <message>
        <source>Radio %1 in low battery</source>
        <translation>Radio %1 con batteria scarica</translation>
    </message>
    <message>
        <source>!!!ATTENTION Radio %1 INTERRUPTED!!</source>
        <translation>!!!ATTENZIONE Radio %1 INTERROTTA!!</translation>
    </message>
    <message>
        <source>Line  Start</source>
        <translation>Linea Start</translation>
    </message>
    <message>
        <source>Line  Lap  </source>
        <translation>Linea Giro </translation>
    </message>
    <message>
        <source>Line  Stop </source>
        <translation>Linea Stop </translation>
    </message>
    <message>
        <source>Line  Aux  </source>
        <translation>Linea Aux  </translation>
    </message>
    <message>
        <source>Key   Start</source>
        <translation>Tasto Start</translation>
    </message>
    <message>
        <source>Key   Lap  </source>
        <translation>Tasto Giro </translation>
    </message>
    <message>
        <source>Key   Stop </source>
        <translation>Tasto Stop </translation>
    </message>
    <message>
        <source>Key   Aux  </source>
        <translation>Tasto Aux  </translation>
    </message>
    <message>
        <source>Auto  Start</source>
        <translation>Auto  Start</translation>
    </message>
    <message>
        <source>Keyb. Start</source>
        <translation>Tast. Start</translation>
    </message>
    <message>
        <source>Keyb. Lap  </source>
        <translation>Tast. Giro </translation>
    </message>
    <message>
        <source>Keyb. Stop </source>
        <translation>Tast. Stop </translation>
    </message>
    <message>
        <source>The system will reboot. Continue?</source>
        <translation>Il sistema verrà riavviato. Continuare?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>The system has not been synchronized
Do you want synchronize now?</source>
        <translation>Il sistema non è stato sincronizzato
Sincronizzare ora?</translation>
    </message>
    <message>
        <source>Single Starts</source>
        <translation type="vanished">Partenze singole</translation>
    </message>
    <message>
        <source>Group Starts</source>
        <translation type="vanished">Partenze a gruppi</translation>
    </message>
    <message>
        <source>PC-Online</source>
        <translation type="vanished">PC-Online</translation>
    </message>
    <message>
        <source>Simple Stopwatch</source>
        <translation type="vanished">Cronometro semplice</translation>
    </message>
    <message>
        <source>Parallel Slalom</source>
        <translation type="vanished">Slalom parallelo</translation>
    </message>
    <message>
        <source>Dual Timer</source>
        <translation type="vanished">Doppio cronometro</translation>
    </message>
    <message>
        <source>Show Jumping</source>
        <translation type="vanished">Salto ostacoli</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation type="vanished">Nuoto</translation>
    </message>
    <message>
        <source>Training Light</source>
        <translation type="vanished">Luce di allenamento</translation>
    </message>
    <message>
        <source>Vintage Cars</source>
        <translation type="vanished">Auto d&apos;epoca</translation>
    </message>
    <message>
        <source>Vintage Cars Training</source>
        <translation>Allenamento auto d&apos;epoca</translation>
    </message>
    <message>
        <source>The running race could not be closed</source>
        <translation>Impossibile chiudere la gara in corso</translation>
    </message>
    <message>
        <source>The race did not finish closing</source>
        <translation>La chiusura della gara non è stata completata</translation>
    </message>
    <message>
        <source>Export failed: the race database could not be prepared</source>
        <translation>Esportazione non riuscita: impossibile preparare il database della gara</translation>
    </message>
    <message>
        <source>Import refused: %1</source>
        <translation>Importazione rifiutata: %1</translation>
    </message>
    <message>
        <source>The file holds no race</source>
        <translation>Il file non contiene alcuna gara</translation>
    </message>
    <message>
        <source>The race database cannot be opened</source>
        <translation>Impossibile aprire il database della gara</translation>
    </message>
    <message>
        <source>Error to load database</source>
        <translation>Errore nel caricamento del database</translation>
    </message>
    <message>
        <source>The race database could not be created</source>
        <translation>Impossibile creare il database della gara</translation>
    </message>
    <message>
        <source>No new race is being created</source>
        <translation>Nessuna nuova gara in creazione</translation>
    </message>
    <message>
        <source>Insert the race name</source>
        <translation>Inserire il nome della gara</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>Errore nell&apos;inserimento della data</translation>
    </message>
    <message>
        <source>The race could not be created</source>
        <translation>Impossibile creare la gara</translation>
    </message>
    <message>
        <source>The race is not in the list</source>
        <translation>La gara non è nell&apos;elenco</translation>
    </message>
    <message>
        <source>The race database in use is not deleted</source>
        <translation>Il database della gara in uso non viene eliminato</translation>
    </message>
    <message>
        <source>The race file could not be deleted</source>
        <translation>Impossibile eliminare il file della gara</translation>
    </message>
    <message>
        <source>Race open: %1</source>
        <translation>Gara aperta: %1</translation>
    </message>
    <message>
        <source>The last race could not be reopened</source>
        <translation>Impossibile riaprire l&apos;ultima gara</translation>
    </message>
    <message>
        <source>Race recovered: %1 waiting impulses filed again</source>
        <translation>Gara recuperata: %1 impulsi in attesa registrati di nuovo</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::AvailableDisplayboards</name>
    <message>
        <source>L</source>
        <comment>Lap</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>R</source>
        <comment>Rank</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>L</source>
        <comment>Lane</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>N</source>
        <comment>Number</comment>
        <translation>N</translation>
    </message>
    <message>
        <source>WINNER</source>
        <translation>WINNER</translation>
    </message>
    <message>
        <source>Name TimeG %c Track</source>
        <translation>Nome tempoG pista %c</translation>
    </message>
    <message>
        <source>Graphic Time</source>
        <translation>Tempo grafico</translation>
    </message>
    <message>
        <source>(Graphic %s Track)</source>
        <translation>(Grafico pista %s)</translation>
    </message>
    <message>
        <source>(Graphic)</source>
        <translation>(Grafico)</translation>
    </message>
    <message>
        <source>Deleted  </source>
        <translation>Cancell. </translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punti</translation>
    </message>
    <message>
        <source>Rank Lane Time</source>
        <translation>Pos. corsia tempo</translation>
    </message>
    <message>
        <source>Rank Num Time</source>
        <translation>Pos. num tempo</translation>
    </message>
    <message>
        <source>R 123 L 45678</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R 123 L 45678</translation>
    </message>
    <message>
        <source>R 123 N 45678</source>
        <comment>Ranking &amp; Number</comment>
        <translation>R 123 N 45678</translation>
    </message>
    <message>
        <source>Rank Lane Name TimeG2</source>
        <translation>Pos. corsia nome tempoG2</translation>
    </message>
    <message>
        <source>Rank Num Name TimeG2</source>
        <translation>Pos. num nome tempoG2</translation>
    </message>
    <message>
        <source>Rank Lane Name TimeG</source>
        <translation>Pos. corsia nome tempoG</translation>
    </message>
    <message>
        <source>Rank Num Name TimeG</source>
        <translation>Pos. num nome tempoG</translation>
    </message>
    <message>
        <source>R 123 L 45678 %s</source>
        <translation>R 123 L 45678 %s</translation>
    </message>
    <message>
        <source>R 123 N 45678 %s</source>
        <translation>R 123 N 45678 %s</translation>
    </message>
    <message>
        <source>Name   (Graphic2)</source>
        <translation>Nome   (Grafico2)</translation>
    </message>
    <message>
        <source>Name   (Graphic)</source>
        <translation>Nome   (Grafico)</translation>
    </message>
    <message>
        <source>Time G</source>
        <translation>Tempo G</translation>
    </message>
    <message>
        <source>Time G2</source>
        <translation>Tempo G2</translation>
    </message>
    <message>
        <source>Time %c Track</source>
        <translation>Tempo pista %c</translation>
    </message>
    <message>
        <source>P</source>
        <comment>Penalty</comment>
        <translation>P</translation>
    </message>
    <message>
        <source>Time Split Lap</source>
        <translation>Tempo intermedio giro</translation>
    </message>
    <message>
        <source>T %s</source>
        <comment>Time</comment>
        <translation>T %s</translation>
    </message>
    <message>
        <source>Split and Lap</source>
        <translation>Intermedio e giro</translation>
    </message>
    <message>
        <source>T </source>
        <comment>Time</comment>
        <translation>T </translation>
    </message>
    <message>
        <source>S</source>
        <comment>Split</comment>
        <translation>S</translation>
    </message>
    <message>
        <source>G</source>
        <comment>Gap</comment>
        <translation>G</translation>
    </message>
    <message>
        <source>Name Time</source>
        <translation>Nome tempo</translation>
    </message>
    <message>
        <source>Name %c</source>
        <translation>Nome %c</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Average Speed &amp; Lap Speed</source>
        <translation>Velocità media e giro</translation>
    </message>
    <message>
        <source>SAv</source>
        <comment>Average speed</comment>
        <translation>SAv</translation>
    </message>
    <message>
        <source>SLap</source>
        <comment>Lap speed</comment>
        <translation>SLap</translation>
    </message>
    <message>
        <source>%c &amp; %c &amp; Gap</source>
        <translation>%c &amp; %c &amp; distacco</translation>
    </message>
    <message>
        <source>T %s</source>
        <comment>Tempo</comment>
        <translation>T %s</translation>
    </message>
    <message>
        <source>%c&amp;%c&amp;Gap</source>
        <translation>%c&amp;%c&amp;Dist</translation>
    </message>
    <message>
        <source>Rank Lane Name Gap Time</source>
        <translation>Rank Lane Name Gap Time</translation>
    </message>
    <message>
        <source>Rank Num Name Gap Time</source>
        <translation>Rank Num Name Gap Time</translation>
    </message>
    <message>
        <source>Rank Lane Gap Time</source>
        <translation>Rank Lane Gap Time</translation>
    </message>
    <message>
        <source>Rank Num Gap Time</source>
        <translation>Rank Num Gap Time</translation>
    </message>
    <message>
        <source>R 123 Num/Gap</source>
        <translation>R 123 Num/Gap</translation>
    </message>
    <message>
        <source>R 123 Lane/Gap</source>
        <translation>R 123 Lane/Gap</translation>
    </message>
    <message>
        <source>Name (Graphic)</source>
        <translation>Nome (grafico)</translation>
    </message>
    <message>
        <source>Num Name Time R&amp;B</source>
        <translation>Num Name Time R&amp;B</translation>
    </message>
    <message>
        <source>Number Name %c  Number Name %c</source>
        <translation>Number Name %c  Number Name %c</translation>
    </message>
    <message>
        <source> Winner  </source>
        <translation> Primo   </translation>
    </message>
    <message>
        <source>SAMETIME</source>
        <translation>SAMETIME</translation>
    </message>
    <message>
        <source>Lap %c&amp;%c track</source>
        <translation>Lap %c&amp;%c track</translation>
    </message>
    <message>
        <source>Lap %5.5s Track &amp; Lap %5.5s Track</source>
        <translation>Lap %5.5s Track &amp; Lap %5.5s Track</translation>
    </message>
    <message>
        <source>Name Time G %c&amp;%c</source>
        <translation>Nome tempo G %c&amp;%c</translation>
    </message>
    <message>
        <source>Name %c &amp; Name %c</source>
        <translation>Nome %c &amp; Nome %c</translation>
    </message>
    <message>
        <source>Name %s &amp; %s</source>
        <translation>Nome %s &amp; %s</translation>
    </message>
    <message>
        <source>Time G %c &amp; %c</source>
        <translation>Tempo G %c &amp; %c</translation>
    </message>
    <message>
        <source>L%-2u</source>
        <comment>Lap</comment>
        <translation>L%-2u</translation>
    </message>
    <message>
        <source>LAP %c &amp; %c</source>
        <translation>GIRO %c &amp; %c</translation>
    </message>
    <message>
        <source>Num TimeG %c Track</source>
        <translation>Num tempoG pista %c</translation>
    </message>
    <message>
        <source>Num %c</source>
        <translation>Num %c</translation>
    </message>
    <message>
        <source>%c Track|%c Track</source>
        <translation>Pista %c|Pista %c</translation>
    </message>
    <message>
        <source>Time Lane %u-%u</source>
        <translation>Tempo corsia %u-%u</translation>
    </message>
    <message>
        <source>Lane%u  - Lane%u</source>
        <translation>Cors.%u - Cors.%u</translation>
    </message>
    <message>
        <source>Track N. %c|Track N. %c</source>
        <translation>Pista num. %c|Pista num. %c</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numero</translation>
    </message>
    <message>
        <source>Track Name %c</source>
        <translation>Pista nome %c</translation>
    </message>
    <message>
        <source>Track Name %c|Track Name %c</source>
        <translation>Pista nome %c|Pista nome %c</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Nome gruppo</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppo</translation>
    </message>
    <message>
        <source>Best time</source>
        <translation>Miglior tempo</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Lap counter</source>
        <translation>Contagiri</translation>
    </message>
    <message>
        <source>Lap 1234</source>
        <translation>Giro 1234</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Int.</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Lap</translation>
    </message>
    <message>
        <source>Time Penalty G</source>
        <translation>Tempo Pen. G</translation>
    </message>
    <message>
        <source>Time Pen. (Graphic)</source>
        <translation>Tempo Pen. (Graf.)</translation>
    </message>
    <message>
        <source>P.</source>
        <comment>Penalty</comment>
        <translation>P.</translation>
    </message>
    <message>
        <source>Pen.</source>
        <comment>Penalty</comment>
        <translation>Pen.</translation>
    </message>
    <message>
        <source> Elim.</source>
        <translation> Elim.</translation>
    </message>
    <message>
        <source>Time + Last Arrived</source>
        <translation>Tempo + Ult. arrivo</translation>
    </message>
    <message>
        <source>R N Time Name + Last Arrived</source>
        <translation>R N Tempo Nome + Ult. arrivo</translation>
    </message>
    <message>
        <source>%u 123 %s Name</source>
        <translation>%u 123 %s Nome</translation>
    </message>
    <message>
        <source>R 123 Lane/Gap %s</source>
        <translation>R 123 Cors/Dis %s</translation>
    </message>
    <message>
        <source>R 123 Num/Gap %s</source>
        <translation>R 123 Num/Dis %s</translation>
    </message>
    <message>
        <source>Name  (Graphic) </source>
        <translation>Nome (Grafica)  </translation>
    </message>
    <message>
        <source>Num Rider/Horse </source>
        <translation>Num Binomio     </translation>
    </message>
    <message>
        <source>Horse Name            Rank</source>
        <translation>Cavallo               Pos.</translation>
    </message>
    <message>
        <source>Number Rider Name</source>
        <translation>Num. Cavaliere</translation>
    </message>
    <message>
        <source>Rn</source>
        <comment>Ranking</comment>
        <translation>Cl</translation>
    </message>
    <message>
        <source>Horse Name</source>
        <translation>Cavallo</translation>
    </message>
    <message>
        <source>Rider Name</source>
        <translation>Cavaliere</translation>
    </message>
    <message>
        <source>Athlete Name</source>
        <translation>Nome atleta</translation>
    </message>
    <message>
        <source>Name Best time</source>
        <translation>Nome T. migl.</translation>
    </message>
    <message>
        <source>Pts</source>
        <comment>Points</comment>
        <translation>Pt.</translation>
    </message>
    <message>
        <source>Pen</source>
        <comment>Penalties</comment>
        <translation>Pen</translation>
    </message>
    <message>
        <source>Num Time Penalty G</source>
        <translation>Num Tempo Pen. G</translation>
    </message>
    <message>
        <source>Number Time Pen. (Graphic)</source>
        <translation>Num. Tempo Pen. (Grafica)</translation>
    </message>
    <message>
        <source>Num Time G Penalty</source>
        <translation>Num Tempo G Pen.</translation>
    </message>
    <message>
        <source>Number Time(Graphic) Pen.</source>
        <translation>Num. Tempo(Grafica) Pen.</translation>
    </message>
    <message>
        <source>N123 4.5678 P45.67</source>
        <translation>N123 4.5678 P45.67</translation>
    </message>
    <message>
        <source>N123 34.567 P45.67</source>
        <translation>N123 34.567 P45.67</translation>
    </message>
    <message>
        <source>N123 345.67 P45.67</source>
        <translation>N123 345.67 P45.67</translation>
    </message>
    <message>
        <source>N123 2345.6 P45.67</source>
        <translation>N123 2345.6 P45.67</translation>
    </message>
    <message>
        <source>N123 123456 P45.67</source>
        <translation>N123 123456 P45.67</translation>
    </message>
    <message>
        <source>Num Time Point</source>
        <translation>Num Tempo Pt.</translation>
    </message>
    <message>
        <source>Num Time + Rank</source>
        <translation>Num Tempo+Pos.</translation>
    </message>
    <message>
        <source>Penalty</source>
        <translation>Penal.</translation>
    </message>
    <message>
        <source>Pen Num Time</source>
        <translation>Pen N. Tempo</translation>
    </message>
    <message>
        <source>P 123 N 45678</source>
        <comment>Penalty &amp; Number</comment>
        <translation>P 123 N 45678</translation>
    </message>
    <message>
        <source>Rider/Horse Name</source>
        <translation>Binomio</translation>
    </message>
    <message>
        <source>Horse Name Rank</source>
        <translation>Cavallo Class.</translation>
    </message>
    <message>
        <source>Lane Time</source>
        <translation>Corsia T.</translation>
    </message>
    <message>
        <source>%2.1d %s</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>%2.1d %s</translation>
    </message>
    <message>
        <source>LLane RRank Time</source>
        <translation>LCors RPos Tempo</translation>
    </message>
    <message>
        <source>L12 R%2.1d  %s</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L12 R%2.1d  %s</translation>
    </message>
    <message>
        <source>Lane Rank Time Name</source>
        <translation>Cors Pos Tempo Nome</translation>
    </message>
    <message>
        <source>L%2.1d R34 %s Name</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1d R34 %s Nome</translation>
    </message>
    <message>
        <source>Lane%2.1u Rank Time Name</source>
        <translation>Cors%2.1u Pos Tempo Nome</translation>
    </message>
    <message>
        <source>Lane%2.1u RRank Time</source>
        <translation>Cors%2.1u RPos Tempo</translation>
    </message>
    <message>
        <source>Lane%2.1u R34 %s Name</source>
        <translation>Cors%2.1u R34 %s Nome</translation>
    </message>
    <message>
        <source>Lane%2.1u R34 %s</source>
        <translation>Cors%2.1u R34 %s</translation>
    </message>
    <message>
        <source>R%2.1u Lane Time Name</source>
        <comment>Ranking</comment>
        <translation>R%2.1u Corsia T. Nome</translation>
    </message>
    <message>
        <source>R%2.1u LLane Time</source>
        <comment>Ranking</comment>
        <translation>R%2.1u LCors T.</translation>
    </message>
    <message>
        <source>R%2.1u L34 %s Name</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L34 %s Nome</translation>
    </message>
    <message>
        <source>R%2.1u L34  %s Name</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L34  %s Nome</translation>
    </message>
    <message>
        <source>R%2.1u L34 %s</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L34 %s</translation>
    </message>
    <message>
        <source>R%2.1u L34  %s</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L34  %s</translation>
    </message>
    <message>
        <source>L%1.1u-%-2.1u Rank Time</source>
        <comment>Lane</comment>
        <translation>L%1.1u-%-2.1u Pos Tempo</translation>
    </message>
    <message>
        <source>L%1.1u-%-2.1u Rank Time Name</source>
        <comment>Lane</comment>
        <translation>L%1.1u-%-2.1u Pos Tempo Nome</translation>
    </message>
    <message>
        <source>L%2.1u R34 %s</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1u R34 %s</translation>
    </message>
    <message>
        <source>L%2.1u R34 %s Name</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1u R34 %s Nome</translation>
    </message>
    <message>
        <source>L%2.1u RRank Time</source>
        <comment>Lane</comment>
        <translation>L%2.1u RPos Tempo</translation>
    </message>
    <message>
        <source>L%2.1u Rank Time Name</source>
        <comment>Lane</comment>
        <translation>L%2.1u Pos Tempo Nome</translation>
    </message>
    <message>
        <source>L%2.1u R34 Time</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1u R34 T.</translation>
    </message>
    <message>
        <source>R%1.1u-%-2.1u Lane Time</source>
        <comment>Ranking</comment>
        <translation>R%1.1u-%-2.1u Corsia T.</translation>
    </message>
    <message>
        <source>R%1.1u-%-2.1u Lane Time Name</source>
        <comment>Ranking</comment>
        <translation>R%1.1u-%-2.1u Corsia T. Nome</translation>
    </message>
    <message>
        <source>Ranking %1.1u-%-2.1u</source>
        <translation>Class. %1.1u-%-2.1u</translation>
    </message>
    <message>
        <source>R%2.1u L34 Time</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L34 T.</translation>
    </message>
    <message>
        <source>L%2.1u RRank Time  </source>
        <comment>Lane</comment>
        <translation>L%2.1u RPos Tempo  </translation>
    </message>
    <message>
        <source>L%2.1u  R12      </source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1u  R12      </translation>
    </message>
    <message>
        <source>L%2.1u R12</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1u R12</translation>
    </message>
    <message>
        <source>R%2.1u L12</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L12</translation>
    </message>
    <message>
        <source>Running Time</source>
        <translation>T. in corsa</translation>
    </message>
    <message>
        <source>Num Rank Pen Time</source>
        <translation>Num Pos Pen Tempo</translation>
    </message>
    <message>
        <source>Gap + Running + Gap</source>
        <translation>Dis+In corsa+Dis</translation>
    </message>
    <message>
        <source>Running time %c</source>
        <translation>T. in corsa %c</translation>
    </message>
    <message>
        <source>Rank Num Time %c</source>
        <translation>Pos Num Tempo %c</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Dis</translation>
    </message>
    <message>
        <source>nRank Num Time Name</source>
        <translation>nPos Num Tempo Nome</translation>
    </message>
    <message>
        <source>nRank Lane Time</source>
        <translation>nPos Corsia Tempo</translation>
    </message>
    <message>
        <source>nRank Num Time</source>
        <translation>nPos Num Tempo</translation>
    </message>
    <message>
        <source>123 12345 %s Name</source>
        <translation>123 12345 %s Nome</translation>
    </message>
    <message>
        <source>123 12345 %s</source>
        <translation>123 12345 %s</translation>
    </message>
    <message>
        <source>Insert the position</source>
        <translation>Inserire la posizione</translation>
    </message>
    <message>
        <source>%3u Num Time Name</source>
        <translation>%3u Num Tempo Nome</translation>
    </message>
    <message>
        <source>%3u Lane Time</source>
        <translation>%3u Corsia Tempo</translation>
    </message>
    <message>
        <source>%3u Num Time</source>
        <translation>%3u Num Tempo</translation>
    </message>
    <message>
        <source>Rolling rank from n (1 Pos)</source>
        <translation>Class. rot. dal n (1 pos)</translation>
    </message>
    <message>
        <source>Rolling rank from n 23456 %s Name</source>
        <translation>Class. rot. dal n 23456 %s Nome</translation>
    </message>
    <message>
        <source>Rolling rank from n 23456 %s</source>
        <translation>Class. rot. dal n 23456 %s</translation>
    </message>
    <message>
        <source>Insert from position</source>
        <translation>Inserire dalla posizione</translation>
    </message>
    <message>
        <source>Rolling rank from %u (1 Pos)</source>
        <translation>Class. rot. dal %u (1 pos)</translation>
    </message>
    <message>
        <source>Last n Arrived</source>
        <translation>Ultimi n arrivati</translation>
    </message>
    <message>
        <source>%u 123 %s</source>
        <translation>%u 123 %s</translation>
    </message>
    <message>
        <source>Last %1 Arrived</source>
        <translation>Ultimi %1 arrivati</translation>
    </message>
    <message>
        <source>Graphic Gap</source>
        <translation>Distacco grafico</translation>
    </message>
    <message>
        <source>(Graphic Gap)</source>
        <translation>(Distacco grafico)</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::BTDevices</name>
    <message>
        <source>Error to send command</source>
        <translation>Errore nell&apos;invio del comando</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::DBValidation</name>
    <message>
        <source>The file cannot be opened</source>
        <translation>Impossibile aprire il file</translation>
    </message>
    <message>
        <source>The file is not a race database</source>
        <translation>Il file non è un database di gara</translation>
    </message>
    <message>
        <source>The race database file is damaged</source>
        <translation>Il file del database della gara è danneggiato</translation>
    </message>
    <message>
        <source>The race database file cannot be prepared</source>
        <translation>Impossibile preparare il file del database della gara</translation>
    </message>
    <message>
        <source>The file cannot be copied</source>
        <translation>Impossibile copiare il file</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Annullato</translation>
    </message>
    <message>
        <source>The race database file took too long to check</source>
        <translation>Il controllo del file del database della gara ha richiesto troppo tempo</translation>
    </message>
    <message>
        <source>The race database has no known schema version</source>
        <translation>Il database della gara non ha una versione di schema nota</translation>
    </message>
    <message>
        <source>The race database is of schema version %1, newer than this program knows</source>
        <translation>Il database della gara ha la versione di schema %1, più recente di quelle note a questo programma</translation>
    </message>
    <message>
        <source>The race database holds tables, indexes, triggers or views this program does not make</source>
        <translation>Il database della gara contiene tabelle, indici, trigger o viste che questo programma non crea</translation>
    </message>
    <message>
        <source>Preparing the race database file</source>
        <translation>Preparazione del file del database della gara</translation>
    </message>
    <message>
        <source>Copying the race database file</source>
        <translation>Copia del file del database della gara</translation>
    </message>
    <message>
        <source>Checking the race database file</source>
        <translation>Controllo del file del database della gara</translation>
    </message>
    <message>
        <source>The race database declares columns other than this program does: %1</source>
        <translation>Il database della gara dichiara colonne diverse da quelle di questo programma: %1</translation>
    </message>
    <message>
        <source>The race database file is damaged: %1</source>
        <translation>Il file del database della gara è danneggiato: %1</translation>
    </message>
    <message>
        <source>The race database file is damaged: rows of %1 refer to rows of %2 that do not exist</source>
        <translation>Il file del database della gara è danneggiato: righe di %1 rimandano a righe di %2 inesistenti</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::DateTime</name>
    <message>
        <source>Day</source>
        <translation>giorno</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>giorni</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::DualTimerItemsListModelEx</name>
    <message>
        <source>R</source>
        <comment>Red</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>B</source>
        <comment>Blue</comment>
        <translation>B</translation>
    </message>
    <message>
        <source>W</source>
        <comment>White</comment>
        <translation>B</translation>
    </message>
    <message>
        <source>G</source>
        <comment>Green</comment>
        <translation>V</translation>
    </message>
    <message>
        <source>Y</source>
        <comment>Yellow</comment>
        <translation>G</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::DualTimerThread</name>
    <message>
        <source>Couple A</source>
        <translation>Coppia A</translation>
    </message>
    <message>
        <source>Couple B</source>
        <translation>Coppia B</translation>
    </message>
    <message>
        <source>Race result</source>
        <translation>Risultato gara</translation>
    </message>
    <message>
        <source>SAMETIME</source>
        <translation>EX AEQUO</translation>
    </message>
    <message>
        <source>WINS %s N%u</source>
        <translation>VINCE %s N%u</translation>
    </message>
    <message>
        <source>Disqualified athletes</source>
        <translation>Atleti squalificati</translation>
    </message>
    <message>
        <source>Wins %s for disq.</source>
        <translation>Vince %s per squal.</translation>
    </message>
    <message>
        <source>Chronometer ready</source>
        <translation>Cronometro pronto</translation>
    </message>
    <message>
        <source>Result previous run</source>
        <translation>Risultato manche prec.</translation>
    </message>
    <message>
        <source>GAP %-6.6s</source>
        <translation>GAP %-6.6s</translation>
    </message>
    <message>
        <source>ASpe</source>
        <comment>ASpe is Average speed</comment>
        <translation>ASpe</translation>
    </message>
    <message>
        <source>LSpe</source>
        <comment>LSpe is lap speed</comment>
        <translation>LSpe</translation>
    </message>
    <message>
        <source>RSpe</source>
        <comment>RSpe is Radio speed</comment>
        <translation>RSpe</translation>
    </message>
    <message>
        <source>Max gap %s overflow</source>
        <translation>Distacco max %s superato</translation>
    </message>
    <message>
        <source>STOP %s annulled!</source>
        <translation>STOP %s annullato!</translation>
    </message>
    <message>
        <source>STOP %-5.5s</source>
        <translation>STOP %-5.5s</translation>
    </message>
    <message>
        <source>RUN TIME  </source>
        <translation>T. MANCHE </translation>
    </message>
    <message>
        <source>Run result</source>
        <translation>Risultato manche</translation>
    </message>
    <message>
        <source>GAP T %-4.4s</source>
        <comment>Gap Total</comment>
        <translation>GAP T %-4.4s</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>GIRO</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Elimina %1</translation>
    </message>
    <message>
        <source>N%u deleted</source>
        <translation>N%u eliminato</translation>
    </message>
    <message>
        <source>The race file refused it: N%1 not deleted</source>
        <translation>Il file della gara lo ha rifiutato: N%1 non eliminato</translation>
    </message>
    <message>
        <source>Set not arrived %1</source>
        <translation>Imposta %1 come non arrivato</translation>
    </message>
    <message>
        <source>N%u not arrived</source>
        <translation>N%u non arrivato</translation>
    </message>
    <message>
        <source>The race file refused it: N%1 not set not arrived</source>
        <translation>Il file della gara lo ha rifiutato: N%1 non impostato come non arrivato</translation>
    </message>
    <message>
        <source>Annull STOP %1</source>
        <translation>Annullare STOP %1</translation>
    </message>
    <message>
        <source>LAP%u %s annulled!</source>
        <translation>LAP%u %s annullato!</translation>
    </message>
    <message>
        <source>Annul START %1</source>
        <translation>Annullare START %1</translation>
    </message>
    <message>
        <source>START %s annulled!</source>
        <translation>START %s annullato!</translation>
    </message>
    <message>
        <source>The race file refused it: the passage of N%1 is not annulled</source>
        <translation>Il file della gara lo ha rifiutato: il passaggio di N%1 non è annullato</translation>
    </message>
    <message>
        <source>Number already used</source>
        <translation>Numero già usato</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Attention data will be deleted!</source>
        <translation>Attenzione, i dati saranno cancellati!</translation>
    </message>
    <message>
        <source>R</source>
        <comment>Run</comment>
        <translation>M</translation>
    </message>
    <message>
        <source>N%u %s</source>
        <translation>N%u %s</translation>
    </message>
    <message>
        <source>Number already exists</source>
        <translation>Numero già esistente</translation>
    </message>
    <message>
        <source>Change bib number %1 to %2</source>
        <translation>Cambia pettorale %1 in %2</translation>
    </message>
    <message>
        <source>Number already exists, substitute it</source>
        <translation>Numero già esistente, sostituirlo</translation>
    </message>
    <message>
        <source>Bib number %1 partly changed: the race file refused the rest; check its events</source>
        <translation>Pettorale %1 cambiato in parte: il file della gara ha rifiutato il resto; controllarne gli eventi</translation>
    </message>
    <message>
        <source>Bib number %1 not changed: the race file refused it</source>
        <translation>Pettorale %1 non cambiato: il file della gara lo ha rifiutato</translation>
    </message>
    <message>
        <source>Bib number %1 not changed: the track changed meanwhile</source>
        <translation>Pettorale %1 non cambiato: la pista è cambiata nel frattempo</translation>
    </message>
    <message>
        <source>Substitute events</source>
        <translation>Sostituisci eventi</translation>
    </message>
    <message>
        <source>Add event</source>
        <translation>Aggiungi evento</translation>
    </message>
    <message>
        <source>Annul event</source>
        <translation>Annulla evento</translation>
    </message>
    <message>
        <source>Annul run times</source>
        <translation>Annulla tempi manche</translation>
    </message>
    <message>
        <source>Race annulled!</source>
        <translation>Gara annullata!</translation>
    </message>
    <message>
        <source>Confirm result</source>
        <translation>Conferma risultato</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::EventsListModelEx</name>
    <message>
        <source>Number already exists, continue anyway</source>
        <translation>Il numero esiste già, continuare comunque</translation>
    </message>
    <message>
        <source>N %u %s &gt;&gt;&gt; STOP</source>
        <comment>Number</comment>
        <translation>N %u %s &gt;&gt;&gt; STOP</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Insert start time</source>
        <translation>Inserire l&apos;ora di partenza</translation>
    </message>
    <message>
        <source>Final</source>
        <translation>Arrivo</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>The race closed while its events were being loaded</source>
        <translation>La gara è stata chiusa durante il caricamento dei suoi eventi</translation>
    </message>
    <message>
        <source>ERROR: event not stored</source>
        <translation>ERRORE: evento non memorizzato</translation>
    </message>
    <message>
        <source>ERROR: &quot;%1&quot; is not valid</source>
        <translation>ERRORE: &quot;%1&quot; non è valido</translation>
    </message>
    <message>
        <source> T.Corr.  </source>
        <translation> Corr.T.  </translation>
    </message>
    <message>
        <source> Points   </source>
        <translation> Punti    </translation>
    </message>
    <message>
        <source> Penalty  </source>
        <translation> Penalità </translation>
    </message>
    <message>
        <source>Annul all start events of this group</source>
        <translation>Annullare tutti gli eventi di partenza di questo gruppo</translation>
    </message>
    <message>
        <source>Annul N.%1 %2</source>
        <translation>Annullare N.%1 %2</translation>
    </message>
    <message>
        <source>Annul %1</source>
        <translation>Annullare %1</translation>
    </message>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>Annul previous %1 (%2)</source>
        <translation>Annullare %1 precedente (%2)</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>Annulla evento</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>%1 exists!</source>
        <translation>%1 esiste!</translation>
    </message>
    <message>
        <source>ATTENTION: STOP already present in memory. Delete STOP</source>
        <translation>ATTENZIONE: STOP già presente in memoria. Eliminare STOP</translation>
    </message>
    <message>
        <source>ATTENTION: %1 already present in memory. Delete %1</source>
        <translation>ATTENZIONE: %1 già presente in memoria. Eliminare %1</translation>
    </message>
    <message>
        <source>N%1 R%2 is qualified</source>
        <translation>N%1 M%2 qualificato</translation>
    </message>
    <message>
        <source>N%1 R%2 is disqualified</source>
        <translation>N%1 M%2 squalificato</translation>
    </message>
    <message>
        <source>Insert new date</source>
        <translation>Inserire la nuova data</translation>
    </message>
    <message>
        <source>Insert new run</source>
        <translation>Inserire la nuova manche</translation>
    </message>
    <message>
        <source>Other events exist for N.%1. Change run from %2 to %3</source>
        <translation>Esistono altri eventi per N.%1. Cambiare manche da %2 a %3</translation>
    </message>
    <message>
        <source>Insert new number</source>
        <translation>Inserire il nuovo numero</translation>
    </message>
    <message>
        <source>Annul source event</source>
        <translation>Annullare l&apos;evento di origine</translation>
    </message>
    <message>
        <source>Lane %1 exists, substitute</source>
        <translation>La corsia %1 esiste già, sostituire</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Excel</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppo</translation>
    </message>
    <message>
        <source>F</source>
        <comment>Forerunner</comment>
        <translation>A</translation>
    </message>
    <message>
        <source>ANN</source>
        <comment>ANNULLED</comment>
        <translation>ANN</translation>
    </message>
    <message>
        <source>DNF</source>
        <comment>DID NOT FINISHED</comment>
        <translation>DNF</translation>
    </message>
    <message>
        <source>DNS</source>
        <comment>DID NOT STARTED</comment>
        <translation>DNS</translation>
    </message>
    <message>
        <source>SKL</source>
        <comment>Skipped lap</comment>
        <translation>SKL</translation>
    </message>
    <message>
        <source>SKIPPED</source>
        <translation>SALTATO</translation>
    </message>
    <message>
        <source>DSQ</source>
        <comment>DISQUALIFIED</comment>
        <translation>DSQ</translation>
    </message>
    <message>
        <source>DEL</source>
        <comment>DELETED</comment>
        <translation>CAN</translation>
    </message>
    <message>
        <source>Is header present?</source>
        <translation>È presente l&apos;intestazione?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>Atleti</translation>
    </message>
    <message>
        <source>Num</source>
        <translation>Num</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Pettorale</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Pos.</translation>
    </message>
    <message>
        <source>Surame</source>
        <translation>Cognome</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Nome gruppo</translation>
    </message>
    <message>
        <source>Penalty</source>
        <translation>Penalità</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Distacco</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Missed Gate</source>
        <translation>Porta mancata</translation>
    </message>
    <message>
        <source>Air temperature</source>
        <translation>Temperatura aria</translation>
    </message>
    <message>
        <source>Snow temperature</source>
        <translation>Temperatura neve</translation>
    </message>
    <message>
        <source>Dewpoint</source>
        <translation>Punto di rugiada</translation>
    </message>
    <message>
        <source>Wind speed</source>
        <translation>Velocità vento</translation>
    </message>
    <message>
        <source>Wind direction</source>
        <translation>Direzione vento</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Umidità</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Pressione</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Giro</translation>
    </message>
    <message>
        <source>Lap Rank</source>
        <translation>Pos. giro</translation>
    </message>
    <message>
        <source>Lap Gap</source>
        <translation>Distacco giro</translation>
    </message>
    <message>
        <source>Reference T.</source>
        <translation>T. riferimento</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Intermedio</translation>
    </message>
    <message>
        <source>Split Rank</source>
        <translation>Pos. intermedio</translation>
    </message>
    <message>
        <source>Split Gap</source>
        <translation>Distacco intermedio</translation>
    </message>
    <message>
        <source>Avg Speed</source>
        <translation>Vel. media</translation>
    </message>
    <message>
        <source>Avg Lap Speed</source>
        <translation>Vel. media giro</translation>
    </message>
    <message>
        <source>Radio Speed</source>
        <translation>Vel. radio</translation>
    </message>
    <message>
        <source>Times</source>
        <translation>Tempi</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::FileSystemProxyModel</name>
    <message>
        <source>QivPro Configurations Folder</source>
        <translation>Cartella configurazioni QivPro</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>Chiavetta USB</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::FunctionDisplayboard</name>
    <message>
        <source>Forerunner</source>
        <translation>Apripista</translation>
    </message>
    <message>
        <source> Elim.</source>
        <translation> Elim.</translation>
    </message>
    <message>
        <source>Eliminated</source>
        <translation>Eliminato</translation>
    </message>
    <message>
        <source>P</source>
        <comment>Penalty</comment>
        <translation>P</translation>
    </message>
    <message>
        <source> -1 lap  </source>
        <translation> -1 giro </translation>
    </message>
    <message>
        <source>-1 lap  </source>
        <translation>-1 giro </translation>
    </message>
    <message>
        <source> -%1d laps </source>
        <translation> -%1d giri </translation>
    </message>
    <message>
        <source>-%1d laps </source>
        <translation>-%1d giri </translation>
    </message>
    <message>
        <source>R</source>
        <comment>Rank</comment>
        <translation>P</translation>
    </message>
    <message>
        <source>L</source>
        <comment>Lap</comment>
        <translation>G</translation>
    </message>
    <message>
        <source>L</source>
        <comment>Lane</comment>
        <translation>C</translation>
    </message>
    <message>
        <source>N</source>
        <comment>Number</comment>
        <translation>N</translation>
    </message>
    <message>
        <source>n/n+1 Rank Lane Time Name</source>
        <translation>n/n+1 Pos Corsia Tempo Nome</translation>
    </message>
    <message>
        <source>n/n+1 Rank Lane Time</source>
        <translation>n/n+1 Pos Corsia Tempo</translation>
    </message>
    <message>
        <source>n/n+1 Rank Num Time Name</source>
        <translation>n/n+1 Pos Num Tempo Nome</translation>
    </message>
    <message>
        <source>n/n+1 Rank Num Time</source>
        <translation>n/n+1 Pos Num Tempo</translation>
    </message>
    <message>
        <source>%u&amp;%u Lane Time Name</source>
        <translation>%u&amp;%u Corsia Tempo Nome</translation>
    </message>
    <message>
        <source>%u&amp;%u Lane Time</source>
        <translation>%u&amp;%u Corsia Tempo</translation>
    </message>
    <message>
        <source>%u&amp;%u Num Time Name</source>
        <translation>%u&amp;%u Num Tempo Nome</translation>
    </message>
    <message>
        <source>%u&amp;%u Num Time</source>
        <translation>%u&amp;%u Num Tempo</translation>
    </message>
    <message>
        <source>nRank 123 %s Name</source>
        <translation>nPos 123 %s Nome</translation>
    </message>
    <message>
        <source>nRank 123 %s</source>
        <translation>nPos 123 %s</translation>
    </message>
    <message>
        <source>%u 123 %s Name</source>
        <translation>%u 123 %s Nome</translation>
    </message>
    <message>
        <source>%u 123 %s</source>
        <translation>%u 123 %s</translation>
    </message>
    <message>
        <source>n+1Rank 123 %s Name</source>
        <translation>n+1Pos 123 %s Nome</translation>
    </message>
    <message>
        <source>n+1Rank 123 %s</source>
        <translation>n+1Pos 123 %s</translation>
    </message>
    <message>
        <source>Insert the position</source>
        <translation>Inserire la posizione</translation>
    </message>
    <message>
        <source>n/n+1/n+2 Rank Lane Time Name</source>
        <translation>n/n+1/n+2 Pos Corsia Tempo Nome</translation>
    </message>
    <message>
        <source>n/n+1/n+2 Rank Lane Time</source>
        <translation>n/n+1/n+2 Pos Corsia Tempo</translation>
    </message>
    <message>
        <source>n/n+1/n+2 Rank Num Time Name</source>
        <translation>n/n+1/n+2 Pos Num Tempo Nome</translation>
    </message>
    <message>
        <source>n/n+1/n+2 Rank Num Time</source>
        <translation>n/n+1/n+2 Pos Num Tempo</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Lane Time Name</source>
        <translation>%u&amp;%u&amp;%u Corsia Tempo Nome</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Lane Time</source>
        <translation>%u&amp;%u&amp;%u Corsia Tempo</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Num Time Name</source>
        <translation>%u&amp;%u&amp;%u Num Tempo Nome</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Num Time</source>
        <translation>%u&amp;%u&amp;%u Num Tempo</translation>
    </message>
    <message>
        <source>n 123 %s Name</source>
        <translation>n 123 %s Nome</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Start list</source>
        <translation>%u&amp;%u&amp;%u Lista di partenza</translation>
    </message>
    <message>
        <source>Start list</source>
        <translation>Lista di partenza</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Num Name</source>
        <translation>%u&amp;%u&amp;%u Num Nome</translation>
    </message>
    <message>
        <source>R-- L--- </source>
        <comment>Rank &amp; Lane</comment>
        <translation>P-- C--- </translation>
    </message>
    <message>
        <source>R-- N--- </source>
        <comment>Rank &amp; Number</comment>
        <translation>P-- N--- </translation>
    </message>
    <message>
        <source>N %4u R %3u</source>
        <comment>Number &amp; Ranking</comment>
        <translation>N %4u R %3u</translation>
    </message>
    <message>
        <source>N %4u R    </source>
        <comment>Number &amp; Ranking</comment>
        <translation>N %4u R    </translation>
    </message>
    <message>
        <source>%s P%c%3lld</source>
        <comment>Penalty</comment>
        <translation>%s P%c%3lld</translation>
    </message>
    <message>
        <source>SAMETIME</source>
        <translation>EX AEQUO</translation>
    </message>
    <message>
        <source> Winner  </source>
        <translation> Primo   </translation>
    </message>
    <message>
        <source>R%u %s</source>
        <comment>Ranking</comment>
        <translation>R%u %s</translation>
    </message>
    <message>
        <source>%dN%3lldR%01lldT%3lld</source>
        <comment>Number &amp; Ranking &amp; Time</comment>
        <translation>%dN%3lldR%01lldT%3lld</translation>
    </message>
    <message>
        <source>%dN%3lld %s</source>
        <comment>Number</comment>
        <translation>%dN%3lld %s</translation>
    </message>
    <message>
        <source>%dN%2lld %s</source>
        <comment>Number</comment>
        <translation>%dN%2lld %s</translation>
    </message>
    <message>
        <source>%dN   %s</source>
        <comment>Number</comment>
        <translation>%dN   %s</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::GPS</name>
    <message>
        <source>Disabled</source>
        <translation>Disabilitato</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::GroupsListModelEx</name>
    <message>
        <source>Group </source>
        <translation>Gruppo </translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::InputBox</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::InputComboBox</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::LapThread</name>
    <message>
        <source>G</source>
        <extracomment>Lap generic</extracomment>
        <translation>G</translation>
    </message>
    <message>
        <source>Lap number overflow !!!!</source>
        <translation>Numero di giri superato !!!!</translation>
    </message>
    <message>
        <source>N.%u not running!</source>
        <translation>N.%u non è in gara!</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Modem</name>
    <message>
        <source>SMS NOT SENT</source>
        <translation>SMS NON INVIATO</translation>
    </message>
    <message>
        <source>MODEM DISCONNECTED</source>
        <translation>MODEM DISCONNESSO</translation>
    </message>
    <message>
        <source>MODEM: %1</source>
        <translation>MODEM: %1</translation>
    </message>
    <message>
        <source>DISCONNECTED</source>
        <translation>DISCONNESSO</translation>
    </message>
    <message>
        <source>RECALLED</source>
        <translation>RICHIAMATO</translation>
    </message>
    <message>
        <source>Sending %1:</source>
        <translation>Invio %1:</translation>
    </message>
    <message>
        <source>Num:%1 Event:%2</source>
        <translation>Num:%1 Evento:%2</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERRORE</translation>
    </message>
    <message>
        <source>Message sent</source>
        <translation>Messaggio inviato</translation>
    </message>
    <message>
        <source>CALL</source>
        <translation>CHIAMATA</translation>
    </message>
    <message>
        <source>MODEM CONNECTED</source>
        <translation>MODEM CONNESSO</translation>
    </message>
    <message>
        <source>CONNECTED</source>
        <translation>CONNESSO</translation>
    </message>
    <message>
        <source>No phone number to call</source>
        <translation>Nessun numero di telefono da chiamare</translation>
    </message>
    <message>
        <source>Wait please....</source>
        <translation>Attendere prego....</translation>
    </message>
    <message>
        <source>Phone number not valid: up to %1 digits, &quot;+&quot; allowed first</source>
        <translation>Numero di telefono non valido: fino a %1 cifre, &quot;+&quot; solo all&apos;inizio</translation>
    </message>
    <message>
        <source>Phone numbers not valid left out: %1</source>
        <translation>Numeri di telefono non validi esclusi: %1</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::MsgBox</name>
    <message>
        <source>Are you sure?</source>
        <translation>Confermare?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::NextTosListModelEx</name>
    <message>
        <source>F</source>
        <comment>Forerunner</comment>
        <translation>A</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::ParallelSlalomThread</name>
    <message>
        <source>Bib numbers cannot be typed in this program yet</source>
        <translation type="vanished">In questo programma non si possono ancora digitare i pettorali</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="vanished">Cancella</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation type="vanished">Gestisci</translation>
    </message>
    <message>
        <source>Some events acquired
Delete events?</source>
        <translation type="vanished">Alcuni eventi acquisiti
Cancellare gli eventi?</translation>
    </message>
    <message>
        <source>Some events %1 track acquired
Delete events?</source>
        <translation type="vanished">Alcuni eventi della pista %1 acquisiti
Cancellare gli eventi?</translation>
    </message>
    <message>
        <source>Max gap %s overflow</source>
        <translation>Distacco max %s superato</translation>
    </message>
    <message>
        <source>STOP %s annulled!</source>
        <translation>STOP %s annullato!</translation>
    </message>
    <message>
        <source>STOP %-5.5s</source>
        <translation>STOP %-5.5s</translation>
    </message>
    <message>
        <source>RUN TIME  </source>
        <translation>T. MANCHE </translation>
    </message>
    <message>
        <source>ASpe</source>
        <comment>ASpe is Average speed</comment>
        <translation>ASpe</translation>
    </message>
    <message>
        <source>LSpe</source>
        <comment>LSpe is lap speed</comment>
        <translation>LSpe</translation>
    </message>
    <message>
        <source>RSpe</source>
        <comment>RSpe is Radio speed</comment>
        <translation>RSpe</translation>
    </message>
    <message>
        <source>GAP R %-4.4s</source>
        <comment>Gap Run</comment>
        <translation>GAP R %-4.4s</translation>
    </message>
    <message>
        <source>GAP %-6.6s</source>
        <translation>GAP %-6.6s</translation>
    </message>
    <message>
        <source>Run result</source>
        <translation>Risultato manche</translation>
    </message>
    <message>
        <source>SAMETIME</source>
        <translation>EX AEQUO</translation>
    </message>
    <message>
        <source>WINS %s N%u</source>
        <translation>VINCE %s N%u</translation>
    </message>
    <message>
        <source>Race result</source>
        <translation>Risultato gara</translation>
    </message>
    <message>
        <source>GAP T %-4.4s</source>
        <comment>Gap Total</comment>
        <translation>GAP T %-4.4s</translation>
    </message>
    <message>
        <source>Number already used</source>
        <translation>Numero già usato</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Attention data will be deleted!</source>
        <translation>Attenzione, i dati saranno cancellati!</translation>
    </message>
    <message>
        <source>R</source>
        <comment>Run</comment>
        <translation>M</translation>
    </message>
    <message>
        <source>N%u %s</source>
        <translation>N%u %s</translation>
    </message>
    <message>
        <source>Change bib number %1 to %2</source>
        <translation>Cambia pettorale %1 in %2</translation>
    </message>
    <message>
        <source>Number already exists, substitute it</source>
        <translation>Numero già esistente, sostituirlo</translation>
    </message>
    <message>
        <source>Bib number %1 not changed: the race file refused it</source>
        <translation>Pettorale %1 non cambiato: il file della gara lo ha rifiutato</translation>
    </message>
    <message>
        <source>Chronometer ready</source>
        <translation>Cronometro pronto</translation>
    </message>
    <message>
        <source>Result previous run</source>
        <translation>Risultato manche precedente</translation>
    </message>
    <message>
        <source>FALSE START %.4s TRACK</source>
        <translation>FALSA PART. %.4s PISTA</translation>
    </message>
    <message>
        <source>Anticip.: </source>
        <translation>Anticip.: </translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>GIRO</translation>
    </message>
    <message>
        <source>Wins %s for disq.</source>
        <translation>Vince %s per squal.</translation>
    </message>
    <message>
        <source>Disqualified athletes</source>
        <translation>Atleti squalificati</translation>
    </message>
    <message>
        <source>Bib number %1 partly changed: the race file refused the rest; check its events</source>
        <translation>Pettorale %1 cambiato in parte: il file della gara ha rifiutato il resto; controllarne gli eventi</translation>
    </message>
    <message>
        <source>Bib number %1 not changed: the track changed meanwhile</source>
        <translation>Pettorale %1 non cambiato: la pista è cambiata nel frattempo</translation>
    </message>
    <message>
        <source>Confirm result</source>
        <translation>Conferma risultato</translation>
    </message>
    <message>
        <source>Apply Max Gap</source>
        <translation>Applica distacco max</translation>
    </message>
    <message>
        <source>Annul run times</source>
        <translation>Annulla tempi manche</translation>
    </message>
    <message>
        <source>Race annulled!</source>
        <translation>Gara annullata!</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Elimina %1</translation>
    </message>
    <message>
        <source>Set penalty to %1</source>
        <translation>Imposta penalità a %1</translation>
    </message>
    <message>
        <source>Set not arrived %1</source>
        <translation>Imposta %1 come non arrivato</translation>
    </message>
    <message>
        <source>Annull STOP %1</source>
        <translation>Annullare STOP %1</translation>
    </message>
    <message>
        <source>PEN STA %1 </source>
        <translation>PEN PAR %1 </translation>
    </message>
    <message>
        <source>Set penalty false start</source>
        <translation>Imposta penalità falsa partenza</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Annul START %1</source>
        <translation>Annullare START %1</translation>
    </message>
    <message>
        <source>LAP%u %s annulled!</source>
        <translation>LAP%u %s annullato</translation>
    </message>
    <message>
        <source>START %s annulled!</source>
        <translation>START %s annullato</translation>
    </message>
    <message>
        <source>N%u deleted</source>
        <translation>N%u rimosso</translation>
    </message>
    <message>
        <source>N%u not arrived</source>
        <translation>N%u non arr.</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PcOnlineThread</name>
    <message>
        <source>Seq. started</source>
        <translation>Seq. avviata</translation>
    </message>
    <message>
        <source>Seq. stopped</source>
        <translation>Seq. fermata</translation>
    </message>
    <message>
        <source>!!EVENT ALREADY EXIST!!</source>
        <translation>!!EVENTO GIA&apos; ESISTE!!</translation>
    </message>
    <message>
        <source>!!!ATTENTION EVENT ALREADY EXIST!!!</source>
        <translation>!!!ATTENZIONE EVENTO GIA&apos; ESISTENTE!!!</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Skip all events</source>
        <translation>Salta tutti gli eventi</translation>
    </message>
    <message>
        <source>Annull all events</source>
        <translation>Annulla tutti gli eventi</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Ora di partenza</translation>
    </message>
    <message>
        <source>Repetition time</source>
        <translation>Tempo di ripetizione</translation>
    </message>
    <message>
        <source>Annul all events</source>
        <translation>Annulla tutti gli eventi</translation>
    </message>
    <message>
        <source>N.%1 did not finished!
Declare it DNF and pass to the set number</source>
        <translation>N.%1 non arrivato!
Dichiararlo DNF e passare al numero impostato</translation>
    </message>
    <message>
        <source>N.%1 did not finished!</source>
        <translation>N.%1 non arrivato!</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>Annulla evento</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Declare %1 DNF</source>
        <translation>Dichiara %1 DNF</translation>
    </message>
    <message>
        <source>Declare %1 DNS</source>
        <translation>Dichiara %1 DNS</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgBaseDual</name>
    <message>
        <source>Qualifications</source>
        <translation>Qualificazioni</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>Finali</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>Semifinali</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>Quarti</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>Ottavi</translation>
    </message>
    <message>
        <source>Sixteenths</source>
        <translation>Sedicesimi</translation>
    </message>
    <message>
        <source>Some events acquired
Delete events?</source>
        <translation>Alcuni eventi acquisiti
Cancellare gli eventi?</translation>
    </message>
    <message>
        <source>Some events %1 track acquired
Delete events?</source>
        <translation>Alcuni eventi della pista %1 acquisiti
Cancellare gli eventi?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Gestisci</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgDualTimer</name>
    <message>
        <source>Net times accuracy</source>
        <translation>Precisione tempi netti</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Arrotonda &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Troncamento</translation>
    </message>
    <message>
        <source>Please confirm the entered data</source>
        <translation>Confermare i dati inseriti</translation>
    </message>
    <message>
        <source>RED</source>
        <translation>ROSSO</translation>
    </message>
    <message>
        <source>R</source>
        <comment>RED</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>BLUE</source>
        <translation>BLU</translation>
    </message>
    <message>
        <source>B</source>
        <comment>BLUE</comment>
        <translation>B</translation>
    </message>
    <message>
        <source>WHITE</source>
        <translation>BIANCO</translation>
    </message>
    <message>
        <source>W</source>
        <comment>WHITE</comment>
        <translation>W</translation>
    </message>
    <message>
        <source>GREEN</source>
        <translation>VERDE</translation>
    </message>
    <message>
        <source>G</source>
        <comment>GREEN</comment>
        <translation>V</translation>
    </message>
    <message>
        <source>YELLOW</source>
        <translation>GIALLO</translation>
    </message>
    <message>
        <source>Y</source>
        <comment>YELLOW</comment>
        <translation>G</translation>
    </message>
    <message>
        <source>Run N.%3d</source>
        <translation>Manche%3d</translation>
    </message>
    <message>
        <source>ATTENTION: STOP already present in memory. Delete STOP</source>
        <translation>ATTENZIONE: STOP già presente in memoria. Cancella STOP</translation>
    </message>
    <message>
        <source>ATTENTION: change LAP to STOP</source>
        <translation>ATTENZIONE: cambia GIRO in STOP</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Disable Forer.</source>
        <translation>Togli apripista</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>Apripista</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Tabellone</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Liste di partenza</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Classifiche</translation>
    </message>
    <message>
        <source>- Lap</source>
        <translation>- Giro</translation>
    </message>
    <message>
        <source>+ Lap</source>
        <translation>+ Giro</translation>
    </message>
    <message>
        <source>Set DNF</source>
        <translation>Imposta DNF</translation>
    </message>
    <message>
        <source>Disqualify</source>
        <translation>Squalifica</translation>
    </message>
    <message>
        <source>Clear run</source>
        <translation>Cancella manche</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Start
List</source>
        <translation>Lista di
partenza</translation>
    </message>
    <message>
        <source>Locked
Events</source>
        <translation>Eventi
bloccati</translation>
    </message>
    <message>
        <source>LCK
Event</source>
        <translation>LCK
evento</translation>
    </message>
    <message>
        <source>Fast
Edit</source>
        <translation>Modifica
rapida</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgParallelSlalom</name>
    <message>
        <source>RED</source>
        <translation>ROSSO</translation>
    </message>
    <message>
        <source>BLUE</source>
        <translation>BLU</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>Precisione tempi netti</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Arrotonda &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Troncamento</translation>
    </message>
    <message>
        <source>Run N.%1</source>
        <translation>Manche N.%1</translation>
    </message>
    <message>
        <source>Please confirm the entered data</source>
        <translation>Confermare i dati inseriti</translation>
    </message>
    <message>
        <source>Max gap %6.6s overflow</source>
        <translation>Distacco max %6.6s superato</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgPcOnline</name>
    <message>
        <source>Max passage time [s]</source>
        <translation type="vanished">Tempo max passaggio [s]</translation>
    </message>
    <message>
        <source>Confirm time</source>
        <translation type="vanished">Tempo di conferma</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>Precisione tempi netti</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Arrotonda &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Troncamento</translation>
    </message>
    <message>
        <source>Can&apos;t edit annulled event</source>
        <translation>Impossibile modificare un evento annullato</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Errore nell&apos;inserimento del tempo</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>Errore nell&apos;inserimento della data</translation>
    </message>
    <message>
        <source>Error in inserting number</source>
        <translation>Errore nell&apos;inserimento del numero</translation>
    </message>
    <message>
        <source>ANNULLED</source>
        <translation>ANNULLATO</translation>
    </message>
    <message>
        <source>ANN</source>
        <translation>ANN</translation>
    </message>
    <message>
        <source>DID NOT FINISHED</source>
        <translation>NON ARRIVATO</translation>
    </message>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>DID NOT STARTED</source>
        <translation>NON PARTITO</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>START SEQ</source>
        <translation>START SEQ</translation>
    </message>
    <message>
        <source>STOP SEQ</source>
        <translation>STOP SEQ</translation>
    </message>
    <message>
        <source>SKIPPED</source>
        <translation>SALTATO</translation>
    </message>
    <message>
        <source>SK</source>
        <translation>SA</translation>
    </message>
    <message>
        <source>LAP 1</source>
        <translation>GIRO 1</translation>
    </message>
    <message>
        <source>L1</source>
        <translation>G1</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgShowJumping</name>
    <message>
        <source>One</source>
        <translation>Uno</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>Annulla evento</translation>
    </message>
    <message>
        <source>Delete Event</source>
        <translation>Cancella evento</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Clear Run</source>
        <translation>Cancella manche</translation>
    </message>
    <message>
        <source>Delete Athlete</source>
        <translation>Cancella atleta</translation>
    </message>
    <message>
        <source>Out of Race</source>
        <translation>Fuori gara</translation>
    </message>
    <message>
        <source>Dis. OutOfRace</source>
        <translation>Annulla fuori gara</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Ins. Start Time</source>
        <translation>Ins. tempo partenza</translation>
    </message>
    <message>
        <source>Ins. Stop Time</source>
        <translation>Ins. tempo arrivo</translation>
    </message>
    <message>
        <source>Correct Phase1</source>
        <translation>Correggi fase1</translation>
    </message>
    <message>
        <source>Mod. Stop Time</source>
        <translation>Mod. tempo arrivo</translation>
    </message>
    <message>
        <source>Handle LCK Ev.</source>
        <translation>Gest. ev. blocc.</translation>
    </message>
    <message>
        <source>Handle Last LCK</source>
        <translation>Gest. ultimo blocc.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Singola</translation>
    </message>
    <message>
        <source>Two phases (single score)</source>
        <translation>Due fasi (punteggio unico)</translation>
    </message>
    <message>
        <source>Two phases (two scores)</source>
        <translation>Due fasi (due punteggi)</translation>
    </message>
    <message>
        <source>Consecutive Barrage</source>
        <translation>Barrage consecutivo</translation>
    </message>
    <message>
        <source>Race to point</source>
        <translation>Gara a punti</translation>
    </message>
    <message>
        <source>Race to point (take delet.)</source>
        <translation>Gara a punti (con cancellati)</translation>
    </message>
    <message>
        <source>Back to race</source>
        <translation>Torna alla gara</translation>
    </message>
    <message>
        <source>Start
List</source>
        <translation>Lista di
partenza</translation>
    </message>
    <message>
        <source>Locked
Events</source>
        <translation>Eventi
bloccati</translation>
    </message>
    <message>
        <source>Custom
Time C.</source>
        <translation>Corr. T.
personal.</translation>
    </message>
    <message>
        <source>Custom
Points</source>
        <translation>Punti
personal.</translation>
    </message>
    <message>
        <source>Custom
Penalty</source>
        <translation>Penalità
personal.</translation>
    </message>
    <message>
        <source>END COUNTDOWN!</source>
        <translation>FINE COUNTDOWN!</translation>
    </message>
    <message>
        <source>T &gt; TMax</source>
        <translation>T &gt; TMax</translation>
    </message>
    <message>
        <source>T &gt; TLim</source>
        <translation>T &gt; TLim</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgSimpleStopwatch</name>
    <message>
        <source>Net times accuracy</source>
        <translation>Precisione tempi netti</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Arrotonda &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Troncamento</translation>
    </message>
    <message>
        <source>Code and name of a sequence cannot contain &apos;;&apos; or line breaks</source>
        <translation>Codice e nome di una sequenza non possono contenere &apos;;&apos; o a capo</translation>
    </message>
    <message>
        <source>The code is already used by another sequence</source>
        <translation>Il codice è già usato da un&apos;altra sequenza</translation>
    </message>
    <message>
        <source>: sequences not saved</source>
        <translation>: sequenze non salvate</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgSingleStart</name>
    <message>
        <source>Confirm bib number at start</source>
        <translation>Confermare il pettorale alla partenza</translation>
    </message>
    <message>
        <source>Confirm bib number at intermediate</source>
        <translation>Confermare il pettorale all&apos;intermedio</translation>
    </message>
    <message>
        <source>Confirm bib number at arrival</source>
        <translation>Confermare il pettorale all&apos;arrivo</translation>
    </message>
    <message>
        <source>Please confirm the entered data</source>
        <translation>Confermare i dati inseriti</translation>
    </message>
    <message>
        <source>No category</source>
        <translation>Nessuna categoria</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Insert category</source>
        <translation>Inserire la categoria</translation>
    </message>
    <message>
        <source>DONE!</source>
        <translation>FATTO!</translation>
    </message>
    <message>
        <source>Error to set category!</source>
        <translation>Errore nell&apos;impostare la categoria!</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>Precisione tempi netti</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Approssimazione per troncamento</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Arrotondamento &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Round off chrono.=Yes</source>
        <translation>Arrotond. crono.=Sì</translation>
    </message>
    <message>
        <source>Added rank %1 on displayboard</source>
        <translation>Posizione %1 aggiunta al tabellone</translation>
    </message>
    <message>
        <source>Confirm bib number in start</source>
        <translation>Confermare il pettorale alla partenza</translation>
    </message>
    <message>
        <source>Edit events</source>
        <translation>Modifica eventi</translation>
    </message>
    <message>
        <source>Autoskip</source>
        <translation>Salto autom.</translation>
    </message>
    <message>
        <source>Semi-autoskip</source>
        <translation>Salto semiautom.</translation>
    </message>
    <message>
        <source>Skip all</source>
        <translation>Salta tutto</translation>
    </message>
    <message>
        <source>No autoskip</source>
        <translation>No salto autom.</translation>
    </message>
    <message>
        <source>Skipped lap</source>
        <translation>Giro saltato</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoria</translation>
    </message>
    <message>
        <source>Lap DNF</source>
        <translation>Giro DNF</translation>
    </message>
    <message>
        <source>Start light</source>
        <translation>Semaforo</translation>
    </message>
    <message>
        <source>Laps: manual</source>
        <translation>Giri: manuale</translation>
    </message>
    <message>
        <source>Laps: auto</source>
        <translation>Giri: auto</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>GIRO</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>Skip START</source>
        <translation>Salta START</translation>
    </message>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>Skip STOP</source>
        <translation>Salta STOP</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgSwimming</name>
    <message>
        <source>Qualifications</source>
        <translation>Qualificazioni</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>Ottavi</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>Quarti</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>Semifinali</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>Finali</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Men</source>
        <translation>Uomini</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>Donne</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>Misto</translation>
    </message>
    <message>
        <source>M</source>
        <comment>Men</comment>
        <translation>M</translation>
    </message>
    <message>
        <source>W</source>
        <comment>Woman</comment>
        <translation>D</translation>
    </message>
    <message>
        <source>A</source>
        <comment>Mix</comment>
        <translation>M</translation>
    </message>
    <message>
        <source>Crawl</source>
        <translation>Stile libero</translation>
    </message>
    <message>
        <source>Frog</source>
        <translation>Rana</translation>
    </message>
    <message>
        <source>Backstroke</source>
        <translation>Dorso</translation>
    </message>
    <message>
        <source>Butterfly</source>
        <translation>Farfalla</translation>
    </message>
    <message>
        <source>Dolphin</source>
        <translation>Delfino</translation>
    </message>
    <message>
        <source>C1</source>
        <translation>C1</translation>
    </message>
    <message>
        <source>C2</source>
        <translation>C2</translation>
    </message>
    <message>
        <source>C4</source>
        <translation>C4</translation>
    </message>
    <message>
        <source>K1</source>
        <translation>K1</translation>
    </message>
    <message>
        <source>K2</source>
        <translation>K2</translation>
    </message>
    <message>
        <source>K4</source>
        <translation>K4</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuale</translation>
    </message>
    <message>
        <source>Touchpad</source>
        <translation>Piastra</translation>
    </message>
    <message>
        <source>StartPad</source>
        <translation>Blocco di partenza</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Destra</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Sinistra</translation>
    </message>
    <message>
        <source>Lane</source>
        <translation>Corsia</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>Precisione tempi netti</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Arrotonda &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Troncamento</translation>
    </message>
    <message>
        <source>Session configuration</source>
        <translation>Configurazione sessione</translation>
    </message>
    <message>
        <source>Lanes not in use:</source>
        <translation>Corsie non usate:</translation>
    </message>
    <message>
        <source>Error in inserting value in Pool Length</source>
        <translation>Errore inserim. lunghezza vasca</translation>
    </message>
    <message>
        <source>Error in inserting value in %1</source>
        <translation>Errore inserim. valore in %1</translation>
    </message>
    <message>
        <source>Distance[m]</source>
        <translation>Distanza[m]</translation>
    </message>
    <message>
        <source># Impulses</source>
        <translation># Impulsi</translation>
    </message>
    <message>
        <source>Laps</source>
        <translation>Giri</translation>
    </message>
    <message>
        <source>Rearm [s]</source>
        <translation>Riarm [s]</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Bat.</translation>
    </message>
    <message>
        <source>Increase Heat</source>
        <translation>Batt. succ.</translation>
    </message>
    <message>
        <source>Decrease Heat</source>
        <translation>Batt. prec.</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Inverted</source>
        <translation>Inverso</translation>
    </message>
    <message>
        <source>ANN</source>
        <translation>ANN</translation>
    </message>
    <message>
        <source>ANNULLED</source>
        <translation>ANNULL.</translation>
    </message>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>DID NOT FINISHED</source>
        <translation>NON ARRIVATO</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>DID NOT STARTED</source>
        <translation>NON PARTITO</translation>
    </message>
    <message>
        <source>SPD</source>
        <translation>SPD</translation>
    </message>
    <message>
        <source>Skb</source>
        <comment>Skipped backup</comment>
        <translation>Skb</translation>
    </message>
    <message>
        <source>Skipped backup</source>
        <translation>Backup saltato</translation>
    </message>
    <message>
        <source>SK</source>
        <translation>SA</translation>
    </message>
    <message>
        <source>SKIPPED</source>
        <translation>SALTATO</translation>
    </message>
    <message>
        <source>BkA</source>
        <comment>Backup Automatic</comment>
        <translation>BkA</translation>
    </message>
    <message>
        <source>Backup Autom.</source>
        <translation>Backup autom.</translation>
    </message>
    <message>
        <source>Aut</source>
        <comment>Automatic</comment>
        <translation>Aut</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automat.</translation>
    </message>
    <message>
        <source>Key</source>
        <comment>Keyboard</comment>
        <translation>Tas</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Tastiera</translation>
    </message>
    <message>
        <source>R1</source>
        <translation>R1</translation>
    </message>
    <message>
        <source>R3</source>
        <translation>R3</translation>
    </message>
    <message>
        <source>R2</source>
        <translation>R2</translation>
    </message>
    <message>
        <source>Bck</source>
        <translation>Bck</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Can&apos;t edit annulled event</source>
        <translation>Ev. annullato: non modif.</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Errore inserim. tempo</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Gara</translation>
    </message>
    <message>
        <source>Can&apos;t delete this event</source>
        <translation>Impossibile eliminare questo evento</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Giro</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgTraining</name>
    <message>
        <source>Net times accuracy</source>
        <translation>Precisione tempi netti</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Arrotonda &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Troncamento</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Printer</name>
    <message>
        <source>TD</source>
        <comment>2 LETTERS Time of day</comment>
        <translation>OG</translation>
    </message>
    <message>
        <source>AN</source>
        <comment>2 LETTERS Annulled</comment>
        <translation>AN</translation>
    </message>
    <message>
        <source>NS</source>
        <comment>2 LETTERS Not started</comment>
        <translation>NS</translation>
    </message>
    <message>
        <source>NF</source>
        <comment>2 LETTERS Not finish</comment>
        <translation>NF</translation>
    </message>
    <message>
        <source>SU</source>
        <comment>2 LETTERS Substitute</comment>
        <translation>SO</translation>
    </message>
    <message>
        <source>CC</source>
        <comment>2 LETTERS Chrono correction</comment>
        <translation>CC</translation>
    </message>
    <message>
        <source>SK</source>
        <comment>2 LETTERS Skipped</comment>
        <translation>SA</translation>
    </message>
    <message>
        <source>SL</source>
        <comment>2 LETTERS Skipped Lap</comment>
        <translation>GS</translation>
    </message>
    <message>
        <source>DQ</source>
        <comment>2 LETTERS Disqualified</comment>
        <translation>SQ</translation>
    </message>
    <message>
        <source>CN</source>
        <comment>2 LETTERS Chrono without number</comment>
        <translation>SN</translation>
    </message>
    <message>
        <source>AS</source>
        <comment>2 LETTERS Autostart</comment>
        <translation>AS</translation>
    </message>
    <message>
        <source>TG</source>
        <comment>2 LETTERS Group start</comment>
        <translation>PG</translation>
    </message>
    <message>
        <source>FO</source>
        <comment>2 LETTERS Forerunner</comment>
        <translation>AP</translation>
    </message>
    <message>
        <source>St</source>
        <comment>2 LETTERS Swimming start</comment>
        <translation>St</translation>
    </message>
    <message>
        <source>MG</source>
        <comment>2 LETTERS Missed gate</comment>
        <translation>PM</translation>
    </message>
    <message>
        <source>DNF  </source>
        <comment>5 LETTERS DID NOT FINISH</comment>
        <translation>DNF  </translation>
    </message>
    <message>
        <source>NF</source>
        <comment>2 LETTERS DID NOT FINISH</comment>
        <translation>NF</translation>
    </message>
    <message>
        <source>DNS G</source>
        <comment>5 LETTERS DID NOT STARTED GROUP</comment>
        <translation>DNS G</translation>
    </message>
    <message>
        <source>NS</source>
        <comment>2 LETTERS DID NOT STARTED</comment>
        <translation>NS</translation>
    </message>
    <message>
        <source>DNS  </source>
        <comment>5 LETTERS DID NOT STARTED</comment>
        <translation>DNS  </translation>
    </message>
    <message>
        <source>START</source>
        <comment>5 LETTERS START</comment>
        <translation>START</translation>
    </message>
    <message>
        <source>ST</source>
        <comment>2 LETTERS START</comment>
        <translation>ST</translation>
    </message>
    <message>
        <source>MISSG</source>
        <comment>5 LETTERS MISSED GATE</comment>
        <translation>P.MAN</translation>
    </message>
    <message>
        <source>MG</source>
        <comment>2 LETTERS MISSED GATE</comment>
        <translation>PM</translation>
    </message>
    <message>
        <source>MANU </source>
        <comment>5 LETTERS MANUAL</comment>
        <translation>MANU </translation>
    </message>
    <message>
        <source>MN</source>
        <comment>2 LETTERS MANUAL</comment>
        <translation>MN</translation>
    </message>
    <message>
        <source>L GEN</source>
        <comment>5 LETTERS LAP GENERIC</comment>
        <translation>G GEN</translation>
    </message>
    <message>
        <source>LG</source>
        <comment>2 LETTERS LAP GENERIC</comment>
        <translation>GG</translation>
    </message>
    <message>
        <source>STOP </source>
        <comment>5 LETTERS STOP</comment>
        <translation>STOP </translation>
    </message>
    <message>
        <source>SP</source>
        <comment>2 LETTERS STOP</comment>
        <translation>SP</translation>
    </message>
    <message>
        <source>%1.1s%sR%s%s%c</source>
        <comment>Run</comment>
        <translation>%1.1s%sR%s%s%c</translation>
    </message>
    <message>
        <source>T</source>
        <comment>Tube</comment>
        <translation>T</translation>
    </message>
    <message>
        <source>M</source>
        <comment>Manual</comment>
        <translation>M</translation>
    </message>
    <message>
        <source>  ANN %s%1.1lld%c </source>
        <translation>  ANN %s%1.1lld%c </translation>
    </message>
    <message>
        <source>*M</source>
        <comment>Manual</comment>
        <translation>*M</translation>
    </message>
    <message>
        <source>#%-5.1lld R%-2.1dP%d</source>
        <comment>Run Phase</comment>
        <translation>#%-5.1lld R%-2.1dF%d</translation>
    </message>
    <message>
        <source>#%-5.1lld R%-3.1lld</source>
        <comment>Run</comment>
        <translation>#%-5.1lld R%-3.1lld</translation>
    </message>
    <message>
        <source>%2.2s Ht%-3.1d </source>
        <comment>Heat</comment>
        <translation>%2.2s Bt%-3.1d </translation>
    </message>
    <message>
        <source>%2.2s Ln%-3.1u </source>
        <comment>Lane</comment>
        <translation>%2.2s Co%-3.1u </translation>
    </message>
    <message>
        <source>F %-5.1u </source>
        <comment>Forerunner</comment>
        <translation>A %-5.1u </translation>
    </message>
    <message>
        <source>N %-5.1u </source>
        <comment>Number</comment>
        <translation>N %-5.1u </translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>Apripista</translation>
    </message>
    <message>
        <source> Run   N.%-3u</source>
        <translation> Man.  N.%-3u</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>ASpe</source>
        <comment>ASpe is Average speed</comment>
        <translation>VMed</translation>
    </message>
    <message>
        <source>   LAP  F </source>
        <translation>   GIRO F </translation>
    </message>
    <message>
        <source>RSpe</source>
        <comment>RSpe is Radio speed</comment>
        <translation>VRad</translation>
    </message>
    <message>
        <source>   Ts%6.6s      </source>
        <comment>Ts is Time speed</comment>
        <translation>   Ts%6.6s      </translation>
    </message>
    <message>
        <source>LSpe</source>
        <comment>LSpe is lap speed</comment>
        <translation>VGir</translation>
    </message>
    <message>
        <source>   SLR%1-</source>
        <comment>SPLIT RUN</comment>
        <translation>   INM%1-</translation>
    </message>
    <message>
        <source>   SLR%1 </source>
        <comment>SPLIT RUN</comment>
        <translation>   INM%1 </translation>
    </message>
    <message>
        <source>   SLT%1-</source>
        <comment>SPLIT TOTAL</comment>
        <translation>   INT%1-</translation>
    </message>
    <message>
        <source>   SLT%1 </source>
        <comment>SPLIT TOTAL</comment>
        <translation>   INT%1 </translation>
    </message>
    <message>
        <source>%sR-</source>
        <comment>R is Run</comment>
        <translation>%sR-</translation>
    </message>
    <message>
        <source>%sR </source>
        <comment>R is Run</comment>
        <translation>%sR </translation>
    </message>
    <message>
        <source>%sT-</source>
        <comment>T is Total</comment>
        <translation>%sT-</translation>
    </message>
    <message>
        <source>%sT </source>
        <comment>T is Total</comment>
        <translation>%sT </translation>
    </message>
    <message>
        <source>   STOP </source>
        <translation>   STOP </translation>
    </message>
    <message>
        <source>   SPLT </source>
        <translation>   INT  </translation>
    </message>
    <message>
        <source>               %+d dd</source>
        <comment>Days</comment>
        <translation>               %+d gg</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Names printout</source>
        <translation>Stampa nomi</translation>
    </message>
    <message>
        <source>Nation printout</source>
        <translation>Stampa nazioni</translation>
    </message>
    <message>
        <source>Printer is out of paper</source>
        <translation>Stampante senza carta</translation>
    </message>
    <message>
        <source>Printer has head up</source>
        <translation>Testina della stampante sollevata</translation>
    </message>
    <message>
        <source>Printer temperature error</source>
        <translation>Errore di temperatura della stampante</translation>
    </message>
    <message>
        <source>Printer hardware error</source>
        <translation>Errore hardware della stampante</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Totale</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Error printing events</source>
        <translation>Errore nella stampa degli eventi</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tutte</translation>
    </message>
    <message>
        <source>Gr</source>
        <comment>Group</comment>
        <translation>Gr</translation>
    </message>
    <message>
        <source>Race name</source>
        <translation>Nome gara</translation>
    </message>
    <message>
        <source>Race date</source>
        <translation>Data gara</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoria</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Luogo</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>RANKING</source>
        <translation>CLASSIFICA</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Pista</translation>
    </message>
    <message>
        <source>Elim. after Ph.1</source>
        <translation>Elim. dopo fase 1</translation>
    </message>
    <message>
        <source>Disqualified</source>
        <translation>Squalificati</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Cancellati</translation>
    </message>
    <message>
        <source>Not Started</source>
        <translation>Non partiti</translation>
    </message>
    <message>
        <source>Not Finished</source>
        <translation>Ritirati</translation>
    </message>
    <message>
        <source> Num  Run   </source>
        <translation> Num  Manche</translation>
    </message>
    <message>
        <source> Num </source>
        <translation> Num </translation>
    </message>
    <message>
        <source>Challenge</source>
        <translation>Sfida</translation>
    </message>
    <message>
        <source>DSQ</source>
        <comment>DISQUALIFIED</comment>
        <translation>DSQ</translation>
    </message>
    <message>
        <source>DNS</source>
        <comment>DID NOT STARTED</comment>
        <translation>DNS</translation>
    </message>
    <message>
        <source>DNF</source>
        <comment>DID NOT FINISHED</comment>
        <translation>DNF</translation>
    </message>
    <message>
        <source>              Time </source>
        <translation>             Tempo </translation>
    </message>
    <message>
        <source>Rnk  Num      Time </source>
        <translation>Pos  Num     Tempo </translation>
    </message>
    <message>
        <source>Lap F</source>
        <translation>Giro A</translation>
    </message>
    <message>
        <source>Lap %3.1u</source>
        <translation>Giro %3.1u</translation>
    </message>
    <message>
        <source>Rnk  Num   Speed[%s]</source>
        <translation>Pos  Num   Veloc[%s]</translation>
    </message>
    <message>
        <source>Rnk  Run    Points</source>
        <translation>Pos  Manche  Punti</translation>
    </message>
    <message>
        <source>Rnk  Run    Penalty</source>
        <translation>Pos Manche Penalità</translation>
    </message>
    <message>
        <source>Rnk  Run      Time </source>
        <translation>Pos  Manche  Tempo </translation>
    </message>
    <message>
        <source>            Points</source>
        <translation>             Punti</translation>
    </message>
    <message>
        <source>            Penalty</source>
        <translation>           Penalità</translation>
    </message>
    <message>
        <source>Rnk  Num     Run   </source>
        <translation>Pos  Num    Manche </translation>
    </message>
    <message>
        <source>Rnk  Num    Points</source>
        <translation>Pos  Num     Punti</translation>
    </message>
    <message>
        <source>Rnk  Num    Penalty</source>
        <translation>Pos  Num   Penalità</translation>
    </message>
    <message>
        <source>Speed Base     %u</source>
        <translation>Base vel.      %u</translation>
    </message>
    <message>
        <source>Speed Base:START-STOP</source>
        <translation>Base vel.:START-STOP</translation>
    </message>
    <message>
        <source>Speed Base:START</source>
        <translation>Base vel.:START</translation>
    </message>
    <message>
        <source>Speed Base:STOP</source>
        <translation>Base vel.:STOP</translation>
    </message>
    <message>
        <source>Error printing ranking</source>
        <translation>Errore nella stampa della classifica</translation>
    </message>
    <message>
        <source>Date: </source>
        <translation>Data: </translation>
    </message>
    <message>
        <source>Not assigned</source>
        <translation>Non assegnato</translation>
    </message>
    <message>
        <source>Starting List</source>
        <translation>Lista di partenza</translation>
    </message>
    <message>
        <source>Error printing stating list</source>
        <translation>Errore nella stampa della lista di partenza</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppo</translation>
    </message>
    <message>
        <source>Not started</source>
        <translation>Non partiti</translation>
    </message>
    <message>
        <source>Not arrived</source>
        <translation>Non arrivati</translation>
    </message>
    <message>
        <source>First arrived</source>
        <translation>Primo arrivato</translation>
    </message>
    <message>
        <source>Last arrived</source>
        <translation>Ultimo arrivato</translation>
    </message>
    <message>
        <source>Registered</source>
        <translation>Iscritti</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Partiti</translation>
    </message>
    <message>
        <source>Arrived</source>
        <translation>Arrivati</translation>
    </message>
    <message>
        <source>Classified</source>
        <translation>Classificati</translation>
    </message>
    <message>
        <source>   %sR-</source>
        <comment>R is Run</comment>
        <translation>   %sM-</translation>
    </message>
    <message>
        <source>   %sR </source>
        <comment>R is Run</comment>
        <translation>   %sM </translation>
    </message>
    <message>
        <source>First place</source>
        <translation>Primo posto</translation>
    </message>
    <message>
        <source>RACE STATISTICS</source>
        <translation>STATISTICHE GARA</translation>
    </message>
    <message>
        <source>Error printing statistics</source>
        <translation>Errore nella stampa delle statistiche</translation>
    </message>
    <message>
        <source> START  |</source>
        <translation> START  |</translation>
    </message>
    <message>
        <source> MANUAL |</source>
        <translation> MANUALE|</translation>
    </message>
    <message>
        <source> LAP  0 |</source>
        <translation> LAP  0 |</translation>
    </message>
    <message>
        <source> N.ASS  |</source>
        <translation> N.ASS  |</translation>
    </message>
    <message>
        <source> STOP   |</source>
        <translation> STOP   |</translation>
    </message>
    <message>
        <source> LAP%3.1u |</source>
        <translation> LAP%3.1u |</translation>
    </message>
    <message>
        <source>Line  Start</source>
        <translation>Linea Start</translation>
    </message>
    <message>
        <source>Line  Lap  </source>
        <translation>Linea Giro </translation>
    </message>
    <message>
        <source>Line  Stop </source>
        <translation>Linea Stop </translation>
    </message>
    <message>
        <source>Line  Aux  </source>
        <translation>Linea Aux  </translation>
    </message>
    <message>
        <source>Noise filter</source>
        <translation>Filtro disturbi</translation>
    </message>
    <message>
        <source>MAIN LINES</source>
        <translation>LINEE PRINCIPALI</translation>
    </message>
    <message>
        <source>Line  | Logic  | Tdis</source>
        <translation>Linea | Logica | Tdis</translation>
    </message>
    <message>
        <source>SPEED BASE</source>
        <translation>BASE VELOCITÀ</translation>
    </message>
    <message>
        <source>Speed base range</source>
        <translation>Campo base velocità</translation>
    </message>
    <message>
        <source>Kilometer/Meter</source>
        <translation>Chilometro/Metro</translation>
    </message>
    <message>
        <source>Meter/Centimeter</source>
        <translation>Metro/Centimetro</translation>
    </message>
    <message>
        <source>Accu.Net Times</source>
        <translation>Prec.t.netti</translation>
    </message>
    <message>
        <source>IAAF Rule</source>
        <translation>Regola IAAF</translation>
    </message>
    <message>
        <source>Round up method&gt;=.%1.1u</source>
        <translation>Arrotond. &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Round off method</source>
        <translation>Metodo troncamento</translation>
    </message>
    <message>
        <source>Round off Chrono: </source>
        <translation>Arrotond. crono: </translation>
    </message>
    <message>
        <source>Show net Times</source>
        <translation>Mostra tempi netti</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Giro</translation>
    </message>
    <message>
        <source>Groups Structure</source>
        <translation>Struttura gruppi</translation>
    </message>
    <message>
        <source>from %5.1lld to %5.1lld</source>
        <translation>da %5.1lld a %5.1lld</translation>
    </message>
    <message>
        <source>Groups not defined</source>
        <translation>Gruppi non definiti</translation>
    </message>
    <message>
        <source>Computer A Serial</source>
        <translation>Seriale computer A</translation>
    </message>
    <message>
        <source>Computer B Serial</source>
        <translation>Seriale computer B</translation>
    </message>
    <message>
        <source>Computer USB Serial</source>
        <translation>Seriale USB computer</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Server TCP</source>
        <translation>Server TCP</translation>
    </message>
    <message>
        <source>&apos;START&apos; control</source>
        <translation>Controllo &apos;START&apos;</translation>
    </message>
    <message>
        <source>&apos;LAP&apos; control</source>
        <translation>Controllo &apos;LAP&apos;</translation>
    </message>
    <message>
        <source>&apos;STOP&apos; control</source>
        <translation>Controllo &apos;STOP&apos;</translation>
    </message>
    <message>
        <source>&apos;AUX&apos; control</source>
        <translation>Controllo &apos;AUX&apos;</translation>
    </message>
    <message>
        <source>QIVPRO CONFIGURATION</source>
        <translation>CONFIGURAZIONE QIVPRO</translation>
    </message>
    <message>
        <source>SOFTWARE CONFIGURATION</source>
        <translation>CONFIGURAZIONE SOFTWARE</translation>
    </message>
    <message>
        <source>Times of day printout</source>
        <translation>Stampa ora del giorno</translation>
    </message>
    <message>
        <source>END QIVPRO CONFIG.</source>
        <translation>FINE CONFIG. QIVPRO</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>Precisione tempi netti</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Arrotonda &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Troncamento</translation>
    </message>
    <message>
        <source>Round off chrono.=Yes</source>
        <translation>Arrotond. crono.=Sì</translation>
    </message>
    <message>
        <source>HARDWARE CONFIGURATION</source>
        <translation>CONFIGURAZIONE HARDWARE</translation>
    </message>
    <message>
        <source>SERIAL PORT CONFIG.</source>
        <translation>CONFIG. PORTA SERIALE</translation>
    </message>
    <message>
        <source>Speed=</source>
        <translation>Velocità=</translation>
    </message>
    <message>
        <source>On-Line Data</source>
        <translation>Dati on-line</translation>
    </message>
    <message>
        <source>Off-Line Data</source>
        <translation>Dati off-line</translation>
    </message>
    <message>
        <source>Tick out</source>
        <translation>Uscita tick</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabilitato</translation>
    </message>
    <message>
        <source>LINES CONFIGURATION</source>
        <translation>CONFIGURAZIONE LINEE</translation>
    </message>
    <message>
        <source>KEYS </source>
        <translation>TASTI </translation>
    </message>
    <message>
        <source>Line  | Logic </source>
        <translation>Linea | Logica</translation>
    </message>
    <message>
        <source>Keys activity</source>
        <translation>Attività tasti</translation>
    </message>
    <message>
        <source>No lines associated</source>
        <translation>Nessuna linea associata</translation>
    </message>
    <message>
        <source>Config. Lines N/O N/C</source>
        <translation>Config. linee N/A N/C</translation>
    </message>
    <message>
        <source> Norm.Closed</source>
        <translation> N.chiuso</translation>
    </message>
    <message>
        <source> Norm.Open</source>
        <translation> N.aperto</translation>
    </message>
    <message>
        <source>Start |</source>
        <translation>Start |</translation>
    </message>
    <message>
        <source>Lap   |</source>
        <translation>Giro  |</translation>
    </message>
    <message>
        <source>Stop  |</source>
        <translation>Stop  |</translation>
    </message>
    <message>
        <source>Aux   |</source>
        <translation>Aux   |</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message>
        <source>of </source>
        <translation>del </translation>
    </message>
    <message>
        <source>Brevane Ch.</source>
        <translation>Brevane Can.</translation>
    </message>
    <message>
        <source>Group Id</source>
        <translation>ID gruppo</translation>
    </message>
    <message>
        <source>Runs excluded for</source>
        <translation>Manche escluse dal</translation>
    </message>
    <message>
        <source>Total time calculation</source>
        <translation>calcolo del tempo totale</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>No runs excluded</source>
        <translation>Nessuna manche esclusa</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linea</translation>
    </message>
    <message>
        <source>    SYNCHRONIZED         </source>
        <translation>    SINCRONIZZATO        </translation>
    </message>
    <message>
        <source>  SYNCHRONIZATION TEST</source>
        <translation>  PROVA SINCRONISMO</translation>
    </message>
    <message>
        <source>Diff. full minute:</source>
        <translation>Diff. minuto pieno:</translation>
    </message>
    <message>
        <source>AVERAGE SPEED BASE</source>
        <translation>BASE VELOCITÀ MEDIA</translation>
    </message>
    <message>
        <source>L.Start-Stop</source>
        <comment>Length</comment>
        <translation>L.Start-Stop</translation>
    </message>
    <message>
        <source>L.Tr</source>
        <comment>Length Trial</comment>
        <translation>L.Pr</translation>
    </message>
    <message>
        <source>L.Lap</source>
        <comment>Length Lap</comment>
        <translation>L.Giro</translation>
    </message>
    <message>
        <source>L.TrF-Stop</source>
        <comment>Length Final Trial</comment>
        <translation>L.PrF-Stop</translation>
    </message>
    <message>
        <source>L.LapF-Stop</source>
        <comment>Length Final Lap</comment>
        <translation>L.GiroF-Stop</translation>
    </message>
    <message>
        <source>Nothing definited Base</source>
        <translation>Nessuna base definita</translation>
    </message>
    <message>
        <source>L.Split</source>
        <comment>Length Split</comment>
        <translation>L.Interm.</translation>
    </message>
    <message>
        <source>RADIO SPEED BASE</source>
        <translation>BASE VELOCITÀ RADIO</translation>
    </message>
    <message>
        <source>L.Start:%um %ucm</source>
        <translation>L.Start:%um %ucm</translation>
    </message>
    <message>
        <source>L.Lap:%lum %lucm</source>
        <translation>L.Giro:%lum %lucm</translation>
    </message>
    <message>
        <source>Stop:%um %ucm</source>
        <translation>Stop:%um %ucm</translation>
    </message>
    <message>
        <source>No defined basis</source>
        <translation>Nessuna base definita</translation>
    </message>
    <message>
        <source>Special length</source>
        <translation>Lunghezza speciale</translation>
    </message>
    <message>
        <source>L.Lap</source>
        <translation>L.Giro</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>Classifica</translation>
    </message>
    <message>
        <source>AUTOMATIC START LIST</source>
        <translation>LISTA PARTENZE AUTOMAT.</translation>
    </message>
    <message>
        <source>DISPLAYB. CONFIGURATION</source>
        <translation>CONFIG. TABELLONI</translation>
    </message>
    <message>
        <source>Visualization pause</source>
        <translation>Pausa visualizzazione</translation>
    </message>
    <message>
        <source>STOP  </source>
        <translation>STOP  </translation>
    </message>
    <message>
        <source>LAP   </source>
        <translation>GIRO  </translation>
    </message>
    <message>
        <source>Virtual Scoreboard</source>
        <translation>Tabellone virtuale</translation>
    </message>
    <message>
        <source>ADDRESS: %2u</source>
        <translation>INDIRIZZO: %2u</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Singola</translation>
    </message>
    <message>
        <source>2, single score</source>
        <translation>2, punteggio unico</translation>
    </message>
    <message>
        <source>2, two scores</source>
        <translation>2, due punteggi</translation>
    </message>
    <message>
        <source>Consecutive Barrage</source>
        <translation>Barrage consecutivo</translation>
    </message>
    <message>
        <source>Second phase</source>
        <translation>Seconda fase</translation>
    </message>
    <message>
        <source>First phase</source>
        <translation>Prima fase</translation>
    </message>
    <message>
        <source>Point 2nd/Time 1st phase</source>
        <translation>Punti 2ª/Tempo 1ª fase</translation>
    </message>
    <message>
        <source>Optimal time one side</source>
        <translation>Tempo ottimale un lato</translation>
    </message>
    <message>
        <source>Optimal time two sides</source>
        <translation>Tempo ottimale due lati</translation>
    </message>
    <message>
        <source>Time &amp; penalties at the begin</source>
        <translation>Tempo e penalità all&apos;inizio</translation>
    </message>
    <message>
        <source>Time &amp; penalties at the end</source>
        <translation>Tempo e penalità alla fine</translation>
    </message>
    <message>
        <source>Only penalties at the begin</source>
        <translation>Solo penalità all&apos;inizio</translation>
    </message>
    <message>
        <source>Only penalties at the end</source>
        <translation>Solo penalità alla fine</translation>
    </message>
    <message>
        <source>Only time at the begin</source>
        <translation>Solo tempo all&apos;inizio</translation>
    </message>
    <message>
        <source>Only time at the end</source>
        <translation>Solo tempo alla fine</translation>
    </message>
    <message>
        <source>Times of Day printout</source>
        <translation>Stampa ora del giorno</translation>
    </message>
    <message>
        <source>every event</source>
        <translation>ogni evento</translation>
    </message>
    <message>
        <source>Auto lines block after every event</source>
        <translation>Blocco auto linee dopo ogni evento</translation>
    </message>
    <message>
        <source>Auto Research mode</source>
        <translation>Modo ricerca automatica</translation>
    </message>
    <message>
        <source>next start</source>
        <translation>prossima partenza</translation>
    </message>
    <message>
        <source>Auto Research arriv.</source>
        <translation>Ricerca auto arrivi</translation>
    </message>
    <message>
        <source>Auto Assign arrivals</source>
        <translation>Assegna auto arrivi</translation>
    </message>
    <message>
        <source>Last lap Relay</source>
        <translation>Ultimo giro staffetta</translation>
    </message>
    <message>
        <source>&apos;LCK&apos; Keys activity</source>
        <translation>Attività tasti &apos;LCK&apos;</translation>
    </message>
    <message>
        <source>Delete event</source>
        <translation>Cancella evento</translation>
    </message>
    <message>
        <source>Keep events</source>
        <translation>Mantieni eventi</translation>
    </message>
    <message>
        <source>Print intermed.</source>
        <translation>Stampa intermedi</translation>
    </message>
    <message>
        <source>at arrival</source>
        <translation>all&apos;arrivo</translation>
    </message>
    <message>
        <source>Take previous laps:Yes</source>
        <translation>Prendi giri precedenti:Sì</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Tempo iniziale</translation>
    </message>
    <message>
        <source>Holdoff time</source>
        <translation>Tempo di blocco</translation>
    </message>
    <message>
        <source>Stop chrono after arrival number</source>
        <translation>Ferma crono dopo arrivo n.</translation>
    </message>
    <message>
        <source>Stop Displayboard after first</source>
        <translation>Ferma tabellone dopo il 1°</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Abilitato</translation>
    </message>
    <message>
        <source>Print only split time</source>
        <translation>Stampa solo tempo parziale</translation>
    </message>
    <message>
        <source>START like STOP event</source>
        <translation>START come evento STOP</translation>
    </message>
    <message>
        <source>Auto confirm after STOP</source>
        <translation>Conferma auto dopo STOP</translation>
    </message>
    <message>
        <source>Print net times</source>
        <translation>Stampa tempi netti</translation>
    </message>
    <message>
        <source>at new race</source>
        <translation>a nuova gara</translation>
    </message>
    <message>
        <source>Start Confirm Time</source>
        <translation>T.conferma partenza</translation>
    </message>
    <message>
        <source>Lap Confirm Time</source>
        <translation>T.conferma giro</translation>
    </message>
    <message>
        <source>Stop Confirm Time</source>
        <translation>T.conferma stop</translation>
    </message>
    <message>
        <source>Discard half turn</source>
        <translation>Scarta mezzo giro</translation>
    </message>
    <message>
        <source>Number of events (Lap&gt;&gt;Stop)</source>
        <translation>Num. eventi (Giro&gt;&gt;Stop)</translation>
    </message>
    <message>
        <source>Set auto max gap</source>
        <translation>Distacco max auto</translation>
    </message>
    <message>
        <source>Max gap</source>
        <translation>Distacco max</translation>
    </message>
    <message>
        <source>START Setup</source>
        <translation>Impostazione START</translation>
    </message>
    <message>
        <source>Divided</source>
        <translation>Sdoppiato</translation>
    </message>
    <message>
        <source>Unique</source>
        <translation>Unico</translation>
    </message>
    <message>
        <source>Not present</source>
        <translation>Non presente</translation>
    </message>
    <message>
        <source>Max passage time [s]</source>
        <translation>Tempo max passaggio [s]</translation>
    </message>
    <message>
        <source>Confirm time</source>
        <translation>Tempo di conferma</translation>
    </message>
    <message>
        <source>Concourse</source>
        <translation>Tipo di gara</translation>
    </message>
    <message>
        <source>Phase 2</source>
        <translation>Fase 2</translation>
    </message>
    <message>
        <source>Finish signal</source>
        <translation>Segnale di arrivo</translation>
    </message>
    <message>
        <source>Ph1 finish sig.</source>
        <translation>Segn. arrivo F1</translation>
    </message>
    <message>
        <source>Ph2 start sig.</source>
        <translation>Segn. partenza F2</translation>
    </message>
    <message>
        <source>Visualize penalty on displayboard</source>
        <translation>Visualizza penalità su tabellone</translation>
    </message>
    <message>
        <source>Delete after first phase</source>
        <translation>Elimina dopo la fase 1</translation>
    </message>
    <message>
        <source>Take point for 2nd phase</source>
        <translation>Riporta punti nella 2ª fase</translation>
    </message>
    <message>
        <source>Take penalty for 2nd phase</source>
        <translation>Riporta penalità nella 2ª fase</translation>
    </message>
    <message>
        <source>Points Ranking</source>
        <translation>Classifica punti</translation>
    </message>
    <message>
        <source>Penalty Ranking</source>
        <translation>Classifica penalità</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Decrescente</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Crescente</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank</source>
        <translation>Pari penalità - pari posizione</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank (First Phase)</source>
        <translation>Pari penalità - pari posizione (1ª fase)</translation>
    </message>
    <message>
        <source>Start without countdown</source>
        <translation>Partenza senza countdown</translation>
    </message>
    <message>
        <source>Point accuracy</source>
        <translation>Precisione punti</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Hundreds</source>
        <translation>Decimi</translation>
    </message>
    <message>
        <source>Cents</source>
        <translation>Centesimi</translation>
    </message>
    <message>
        <source>Thousandths</source>
        <translation>Millesimi</translation>
    </message>
    <message>
        <source>Take delay after countdown</source>
        <translation>Conta ritardo dopo countdown</translation>
    </message>
    <message>
        <source>Ranking based on</source>
        <translation>Classifica in base a</translation>
    </message>
    <message>
        <source>Add previous run</source>
        <translation>Somma manche precedente</translation>
    </message>
    <message>
        <source>Race to point</source>
        <translation>Gara a punti</translation>
    </message>
    <message>
        <source>Disqualified included</source>
        <translation>Squalificati inclusi</translation>
    </message>
    <message>
        <source>Table Phase 1</source>
        <translation>Tabella fase 1</translation>
    </message>
    <message>
        <source>Table Phase 2</source>
        <translation>Tabella fase 2</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabella</translation>
    </message>
    <message>
        <source>Pts T&gt;Tmax %s every %lld.%02lld sec.</source>
        <translation>Pti T&gt;Tmax %s ogni %lld.%02lld sec.</translation>
    </message>
    <message>
        <source>Pen. T&gt;Tmax %s every %lld.%02lld sec.</source>
        <translation>Pen. T&gt;Tmax %s ogni %lld.%02lld sec.</translation>
    </message>
    <message>
        <source>Times of day Printout</source>
        <translation>Stampa ora del giorno</translation>
    </message>
    <message>
        <source>Reduced Printout</source>
        <translation>Stampa ridotta</translation>
    </message>
    <message>
        <source>Print gap on ranking</source>
        <translation>Stampa distacco in classifica</translation>
    </message>
    <message>
        <source>Name Printout</source>
        <translation>Stampa nomi</translation>
    </message>
    <message>
        <source>Nation Printout</source>
        <translation>Stampa nazioni</translation>
    </message>
    <message>
        <source>Total printing</source>
        <translation>Stampa totale</translation>
    </message>
    <message>
        <source>Print configuration</source>
        <translation>Stampa configurazione</translation>
    </message>
    <message>
        <source>Error in inserting last events</source>
        <translation>Errore nell&apos;inserimento degli ultimi eventi</translation>
    </message>
    <message>
        <source>Error in inserting From time</source>
        <translation>Errore nell&apos;inserimento dell&apos;ora iniziale</translation>
    </message>
    <message>
        <source>Error in inserting From date</source>
        <translation>Errore nell&apos;inserimento della data iniziale</translation>
    </message>
    <message>
        <source>Error in inserting To time</source>
        <translation>Errore nell&apos;inserimento dell&apos;ora finale</translation>
    </message>
    <message>
        <source>Error in inserting To date</source>
        <translation>Errore nell&apos;inserimento della data finale</translation>
    </message>
    <message>
        <source>ANN</source>
        <translation>ANN</translation>
    </message>
    <message>
        <source>SKIPPED</source>
        <translation>SALTATO</translation>
    </message>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::ProgramFrame</name>
    <message>
        <source>Please confirm the entered data</source>
        <translation>Confermare i dati inseriti</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::RankingsListModelEx</name>
    <message>
        <source>Run %1</source>
        <translation>Manche %1</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Totale</translation>
    </message>
    <message>
        <source>Groups, run %1</source>
        <translation>Gruppi, manche %1</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppi</translation>
    </message>
    <message>
        <source>Error to add N.%lld</source>
        <translation>Errore nell&apos;aggiunta di N.%lld</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::RawEventsListModel</name>
    <message>
        <source>No locked events</source>
        <translation>Nessun evento bloccato</translation>
    </message>
    <message>
        <source>Handle %1 %2 events</source>
        <translation>Gestire %1 eventi %2</translation>
    </message>
    <message>
        <source>Handle Selected</source>
        <translation>Gestisci selez.</translation>
    </message>
    <message>
        <source>Handle All</source>
        <translation>Gestisci tutti</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Elimina tutto</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Handle more than %1 events</source>
        <translation>Gestire più di %1 eventi</translation>
    </message>
    <message>
        <source>Some events acquired
Delete events?</source>
        <translation>Alcuni eventi acquisiti
Eliminare gli eventi?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Gestisci</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::ResultsListModel</name>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>DSQ</source>
        <translation>DSQ</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::RunningRace</name>
    <message>
        <source>*** FORERUNNER MODE **</source>
        <translation>*** MODO APRIPISTA ***</translation>
    </message>
    <message>
        <source>**** DISABLED !!! ****</source>
        <translation>** DISABILITATO !!! **</translation>
    </message>
    <message>
        <source>New Race</source>
        <translation>Nuova gara</translation>
    </message>
    <message>
        <source>Race Recalled</source>
        <translation>Gara richiamata</translation>
    </message>
    <message>
        <source>Import athletes</source>
        <translation>Importare gli atleti</translation>
    </message>
    <message>
        <source>Import groups</source>
        <translation>Importare i gruppi</translation>
    </message>
    <message>
        <source>Import reference times</source>
        <translation>Importare i tempi di riferimento</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Sema</name>
    <message>
        <source>Repetition time is not valid
The minimum time is %1</source>
        <translation>Il tempo di ripetizione non è valido
Il tempo minimo è %1</translation>
    </message>
    <message>
        <source>The date is earlier than the current date</source>
        <translation>La data è precedente alla data attuale</translation>
    </message>
    <message>
        <source>Alpine ski</source>
        <translation>Sci alpino</translation>
    </message>
    <message>
        <source>Nordic ski</source>
        <translation>Sci nordico</translation>
    </message>
    <message>
        <source>Rally</source>
        <translation>Rally</translation>
    </message>
    <message>
        <source>Shakedown</source>
        <translation>Shakedown</translation>
    </message>
    <message>
        <source>Personal 1</source>
        <translation>Personalizzata 1</translation>
    </message>
    <message>
        <source>Personal 2</source>
        <translation>Personalizzata 2</translation>
    </message>
    <message>
        <source>Personal 3</source>
        <translation>Personalizzata 3</translation>
    </message>
    <message>
        <source>Up hill no Countdown</source>
        <translation>Salita senza conto alla rovescia</translation>
    </message>
    <message>
        <source>Up hill Countdown</source>
        <translation>Salita con conto alla rovescia</translation>
    </message>
    <message>
        <source>Next start</source>
        <translation>Prossima partenza</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>TIME </source>
        <translation>ORA </translation>
    </message>
    <message>
        <source>N %1</source>
        <comment>Number</comment>
        <translation>N %1</translation>
    </message>
    <message>
        <source> %1 N%2</source>
        <comment>Number</comment>
        <translation> %1 N%2</translation>
    </message>
    <message>
        <source>Please insert start time and repetition time</source>
        <translation>Inserire l&apos;ora di partenza e il tempo di ripetizione</translation>
    </message>
    <message>
        <source>The sequence has no steps</source>
        <translation>La sequenza non ha passi</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Rep</source>
        <translation>Rip</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Seq</source>
        <translation>Seq</translation>
    </message>
    <message>
        <source>Repetition time</source>
        <translation>Tempo di ripetizione</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Ora di partenza</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Serial</name>
    <message>
        <source>CORVANTIS EXTENDED PROTOCOL</source>
        <translation>PROTOCOLLO ESTESO CORVANTIS</translation>
    </message>
    <message>
        <source>CORVANTIS STANDARD PROTOCOL</source>
        <translation>PROTOCOLLO STANDARD CORVANTIS</translation>
    </message>
    <message>
        <source>DONE!</source>
        <translation>FATTO!</translation>
    </message>
    <message>
        <source>Download run times in progress</source>
        <translation>Scaricamento tempi manche in corso</translation>
    </message>
    <message>
        <source>Download total times in progress</source>
        <translation>Scaricamento tempi totali in corso</translation>
    </message>
    <message>
        <source>Download lap times in progress</source>
        <translation>Scaricamento tempi giro in corso</translation>
    </message>
    <message>
        <source>Download speed in progress</source>
        <translation>Scaricamento velocità in corso</translation>
    </message>
    <message>
        <source>Press ESC to quit</source>
        <translation>Premere ESC per uscire</translation>
    </message>
    <message>
        <source>N.RECORD = %1</source>
        <translation>N.RECORD = %1</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SerialPathFinder</name>
    <message>
        <source>UPLOAD RACE Nr.%1</source>
        <translation>CARICAMENTO GARA N.%1</translation>
    </message>
    <message>
        <source>UPLOAD START LIST ERROR</source>
        <translation>ERRORE CARICAMENTO LISTA DI PARTENZA</translation>
    </message>
    <message>
        <source>Start lists cleared!</source>
        <translation>Liste di partenza cancellate!</translation>
    </message>
    <message>
        <source>Start list run %1 cleared!</source>
        <translation>Lista di partenza manche %1 cancellata!</translation>
    </message>
    <message>
        <source>START COMPETITOR LIST UPLOAD</source>
        <translation>INIZIO CARICAMENTO LISTA CONCORRENTI</translation>
    </message>
    <message>
        <source>END COMPETITOR LIST UPLOAD</source>
        <translation>FINE CARICAMENTO LISTA CONCORRENTI</translation>
    </message>
    <message>
        <source>%1 ATHLETES RECEIVED</source>
        <translation>%1 ATLETI RICEVUTI</translation>
    </message>
    <message>
        <source>Record N.= %1</source>
        <translation>Record N.= %1</translation>
    </message>
    <message>
        <source>UPLOAD GROUP ERROR</source>
        <translation>ERRORE CARICAMENTO GRUPPI</translation>
    </message>
    <message>
        <source>Serial reception Time Out</source>
        <translation>Timeout ricezione seriale</translation>
    </message>
    <message>
        <source>Reception interrupted</source>
        <translation>Ricezione interrotta</translation>
    </message>
    <message>
        <source>Protocol error</source>
        <translation>Errore di protocollo</translation>
    </message>
    <message>
        <source>START GROUP UPLOAD</source>
        <translation>INIZIO CARICAMENTO GRUPPI</translation>
    </message>
    <message>
        <source>END GROUP UPLOAD</source>
        <translation>FINE CARICAMENTO GRUPPI</translation>
    </message>
    <message>
        <source>Group not valid!</source>
        <translation>Gruppo non valido!</translation>
    </message>
    <message>
        <source>Group structure error</source>
        <translation>Errore nella struttura dei gruppi</translation>
    </message>
    <message>
        <source>data not valid!</source>
        <translation>dati non validi!</translation>
    </message>
    <message>
        <source>Group structure error </source>
        <translation>Errore strutt. gruppi </translation>
    </message>
    <message>
        <source>data not valid      !</source>
        <translation>dati non validi     !</translation>
    </message>
    <message>
        <source>Group N.%1 #%2 from %3 to %4</source>
        <translation>Gruppo N.%1 #%2 da %3 a %4</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppo</translation>
    </message>
    <message>
        <source>Record %1 not valid</source>
        <translation>Record %1 non valido</translation>
    </message>
    <message>
        <source>Run    N.= %1</source>
        <translation>Manche N.= %1</translation>
    </message>
    <message>
        <source>Start = %1 Number = %2</source>
        <translation>Part. = %1 Numero = %2</translation>
    </message>
    <message>
        <source>Start = %1  Number = %2</source>
        <translation>Part. = %1  Numero = %2</translation>
    </message>
    <message>
        <source>START AUTOSTART LIST UPLOAD</source>
        <translation>INIZIO CARICAMENTO LISTA AUTOSTART</translation>
    </message>
    <message>
        <source>START LIST UPLOAD</source>
        <translation>CARICAMENTO LISTA DI PARTENZA</translation>
    </message>
    <message>
        <source>END AUTOSTART LIST UPLOAD</source>
        <translation>FINE CARICAMENTO LISTA AUTOSTART</translation>
    </message>
    <message>
        <source>END START LIST UPLOAD</source>
        <translation>FINE CARICAMENTO LISTA DI PARTENZA</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::ShowJumpingThread</name>
    <message>
        <source>One</source>
        <translation>Uno</translation>
    </message>
    <message>
        <source>No race available!</source>
        <translation>Nessuna manche disponibile!</translation>
    </message>
    <message>
        <source>Penalty not applied: no start</source>
        <translation>Penalità non applicata: nessuna partenza</translation>
    </message>
    <message>
        <source> Points   </source>
        <translation> Points   </translation>
    </message>
    <message>
        <source> Penalty  </source>
        <translation> Penalty  </translation>
    </message>
    <message>
        <source>T &gt; TLim</source>
        <translation>T &gt; TLim</translation>
    </message>
    <message>
        <source>T &gt; TMax</source>
        <translation>T &gt; TMax</translation>
    </message>
    <message>
        <source>Disqualified</source>
        <translation>Squalificato</translation>
    </message>
    <message>
        <source>Abandon</source>
        <translation>Ritiro</translation>
    </message>
    <message>
        <source>Elim. for T&gt;Tlim</source>
        <translation>Elim. per T&gt;TLim</translation>
    </message>
    <message>
        <source>Event START acquired
Delete event?</source>
        <translation>Evento START acquisito
Cancellare l&apos;evento?</translation>
    </message>
    <message>
        <source>Event START COUNTDOWN acquired
Delete event?</source>
        <translation>Evento START COUNTDOWN acquisito
Cancellare l&apos;evento?</translation>
    </message>
    <message>
        <source> PauseT   </source>
        <translation> PauseT   </translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Gestisci</translation>
    </message>
    <message>
        <source> Interr.  </source>
        <translation> Interr.  </translation>
    </message>
    <message>
        <source>Start without countdown</source>
        <translation>Partenza senza countdown</translation>
    </message>
    <message>
        <source> START    </source>
        <translation> START    </translation>
    </message>
    <message>
        <source> DELAY   +</source>
        <translation> DELAY   +</translation>
    </message>
    <message>
        <source>Arrived</source>
        <translation>Arrivato</translation>
    </message>
    <message>
        <source> Interm.  </source>
        <translation> Interm.  </translation>
    </message>
    <message>
        <source>Run ended</source>
        <translation>Manche terminata</translation>
    </message>
    <message>
        <source>after phase 1</source>
        <translation>dopo la fase 1</translation>
    </message>
    <message>
        <source>ATTENTION: competitor n.%u run %u already present in memory</source>
        <translation>ATTENZIONE: concorrente n.%u manche %u già in memoria</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>The competitor n.%1 run n.%2 already present in memory</source>
        <translation>Il concorrente n.%1 manche n.%2 è già in memoria</translation>
    </message>
    <message>
        <source>New Run</source>
        <translation>Nuova manche</translation>
    </message>
    <message>
        <source>Delete Old</source>
        <translation>Cancella vecchio</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Visualizza</translation>
    </message>
    <message>
        <source>Substitute</source>
        <translation>Sostituisci</translation>
    </message>
    <message>
        <source>N.%1 is no bib number: from 1 to %2</source>
        <translation>N.%1 non è un pettorale: da 1 a %2</translation>
    </message>
    <message>
        <source>N.%u sost. with N.%u</source>
        <translation>N.%u sost. con N.%u</translation>
    </message>
    <message>
        <source>No locked events</source>
        <translation>Nessun evento bloccato</translation>
    </message>
    <message>
        <source>Clear run</source>
        <translation>Cancella percorso</translation>
    </message>
    <message>
        <source>Delete event</source>
        <translation>Cancella evento</translation>
    </message>
    <message>
        <source>Lap = Start Countdown</source>
        <translation>Lap = Avvia conto alla rovescia</translation>
    </message>
    <message>
        <source>Wait for start</source>
        <translation>In attesa della partenza</translation>
    </message>
    <message>
        <source>Pause Ph1/2</source>
        <translation>Pausa F1/2</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Conto alla rovescia</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>In corso</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Final result</source>
        <translation>Risultato finale</translation>
    </message>
    <message>
        <source> Ph. 2:</source>
        <translation> F. 2:</translation>
    </message>
    <message>
        <source>Started run %2u:%5u</source>
        <translation>Percorso avviato %2u:%5u</translation>
    </message>
    <message>
        <source> Run T. 1 </source>
        <translation> T.Perc.1 </translation>
    </message>
    <message>
        <source> T.Corr.1 </source>
        <translation> T.Corr.1 </translation>
    </message>
    <message>
        <source> Tot.T. 1 </source>
        <translation> T.Tot. 1 </translation>
    </message>
    <message>
        <source> T&gt;Tmax 1 </source>
        <translation> T&gt;Tmax 1 </translation>
    </message>
    <message>
        <source> Points 1 </source>
        <translation> Punti 1  </translation>
    </message>
    <message>
        <source> Penal. 1 </source>
        <translation> Penal. 1 </translation>
    </message>
    <message>
        <source> Run T.   </source>
        <translation> T.Perc.  </translation>
    </message>
    <message>
        <source> Run T. 2 </source>
        <translation> T.Perc.2 </translation>
    </message>
    <message>
        <source> T.Corr.  </source>
        <translation> T.Corr.  </translation>
    </message>
    <message>
        <source> T.Corr.2 </source>
        <translation> T.Corr.2 </translation>
    </message>
    <message>
        <source> Tot.T.   </source>
        <translation> T.Tot.   </translation>
    </message>
    <message>
        <source> T&gt;Tmax   </source>
        <translation> T&gt;Tmax   </translation>
    </message>
    <message>
        <source> T&gt;Tmax 2 </source>
        <translation> T&gt;Tmax 2 </translation>
    </message>
    <message>
        <source> Points 2 </source>
        <translation> Punti 2  </translation>
    </message>
    <message>
        <source> Penal. 2 </source>
        <translation> Penal. 2 </translation>
    </message>
    <message>
        <source> Total    </source>
        <translation> Totale   </translation>
    </message>
    <message>
        <source> End Ph.1 </source>
        <translation> Fine F.1 </translation>
    </message>
    <message>
        <source>**Refuse**</source>
        <translation>**Rifiuto**</translation>
    </message>
    <message>
        <source>**RUN CLEARED**</source>
        <translation>*MANCHE AZZER.*</translation>
    </message>
    <message>
        <source>Select operation</source>
        <translation>Seleziona operazione</translation>
    </message>
    <message>
        <source>  ABANDON</source>
        <translation>  RITIRO</translation>
    </message>
    <message>
        <source>  DELETED</source>
        <translation>  RIMOSSO</translation>
    </message>
    <message>
        <source>Annul event</source>
        <translation>Annulla evento</translation>
    </message>
    <message>
        <source>Annul START</source>
        <translation>Annulla START</translation>
    </message>
    <message>
        <source>START Ph2 deleted</source>
        <translation>START F2 cancellato</translation>
    </message>
    <message>
        <source>START deleted</source>
        <translation>START cancellato</translation>
    </message>
    <message>
        <source>Countdown deleted</source>
        <translation>Conto alla rovescia cancellato</translation>
    </message>
    <message>
        <source>STOP Ph1 deleted</source>
        <translation>STOP F1 cancellato</translation>
    </message>
    <message>
        <source>STOP deleted</source>
        <translation>STOP cancellato</translation>
    </message>
    <message>
        <source>Event deleted</source>
        <translation>Evento cancellato</translation>
    </message>
    <message>
        <source>Correction Phase1!</source>
        <translation>Correzione fase1!</translation>
    </message>
    <message>
        <source>Insert the time</source>
        <translation>Inserire il tempo</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SimpleStopwatchThread</name>
    <message>
        <source>No trial available!</source>
        <translation>Nessuna prova disponibile!</translation>
    </message>
    <message>
        <source>Event START acquired
Delete event?</source>
        <translation>Evento START acquisito
Cancellare l&apos;evento?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Gestisci</translation>
    </message>
    <message>
        <source>Go to the new race?</source>
        <translation>Passare alla nuova gara?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>No race available!</source>
        <translation>Nessuna gara disponibile!</translation>
    </message>
    <message>
        <source> PauseT   </source>
        <translation> PauseT   </translation>
    </message>
    <message>
        <source>   GAP GR.</source>
        <translation>   GAP GR.</translation>
    </message>
    <message>
        <source>   RESET  </source>
        <translation>   RESET  </translation>
    </message>
    <message>
        <source>   LAP    </source>
        <translation>   LAP    </translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Set next heat</source>
        <translation>Imposta batteria successiva</translation>
    </message>
    <message>
        <source>Set next number</source>
        <translation>Imposta numero successivo</translation>
    </message>
    <message>
        <source>ATTENTION: competitor n.%u run %u already started</source>
        <translation>ATTENZIONE: concorrente n.%u manche %u già partito</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Preset Time</source>
        <translation>Tempo preimpostato</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Ora di partenza</translation>
    </message>
    <message>
        <source>Unlock from T.of Day</source>
        <translation>Sblocca da ora del giorno</translation>
    </message>
    <message>
        <source>Lock on T.of Day</source>
        <translation>Blocca su ora del giorno</translation>
    </message>
    <message>
        <source>Please select the mode</source>
        <translation>Selezionare la modalità</translation>
    </message>
    <message>
        <source>The time is not valid</source>
        <translation>Il tempo non è valido</translation>
    </message>
    <message>
        <source>Insert the time</source>
        <translation>Inserire il tempo</translation>
    </message>
    <message>
        <source>ATTENTION: competitor n.%u run %u already present in memory</source>
        <translation>ATTENZIONE: concorrente n.%u manche %u già presente in memoria</translation>
    </message>
    <message>
        <source>Insert start time</source>
        <translation>Inserire ora di partenza</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Insert start date</source>
        <translation>Inserire data di partenza</translation>
    </message>
    <message>
        <source>The date is not valid</source>
        <translation>La data non è valida</translation>
    </message>
    <message>
        <source># %u deleted</source>
        <translation># %u cancellato</translation>
    </message>
    <message>
        <source>ATTENTION: STOP already present in memory. Delete STOP</source>
        <translation>ATTENZIONE: STOP già presente in memoria. Cancella STOP</translation>
    </message>
    <message>
        <source>ATTENTION: change LAP to STOP</source>
        <translation>ATTENZIONE: cambia GIRO in STOP</translation>
    </message>
    <message>
        <source>N %-5.1u </source>
        <comment>Number</comment>
        <translation>N %-5.1u </translation>
    </message>
    <message>
        <source>Set new trial</source>
        <translation>Imposta nuova prova</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SingleStartWorker</name>
    <message>
        <source>Substitute N.%1 with N.</source>
        <translation type="vanished">Sostituire N.%1 con N.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="vanished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="vanished">Annulla</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Visualizza</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>Annulla evento</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>%1 exists!</source>
        <translation>%1 esiste già!</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::StartThread</name>
    <message>
        <source>DNS</source>
        <comment>DID NOT STARTED</comment>
        <translation>DNS</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>Apripista</translation>
    </message>
    <message>
        <source>Forerunner OFF</source>
        <translation>Apripista OFF</translation>
    </message>
    <message>
        <source>Forerunner ON</source>
        <translation>Apripista ON</translation>
    </message>
    <message>
        <source>Set no category</source>
        <translation>Senza categoria</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Insert category</source>
        <translation>Inserire la categoria</translation>
    </message>
    <message>
        <source>The first of a group should start in any case</source>
        <translation>Il primo di un gruppo deve partire in ogni caso</translation>
    </message>
    <message>
        <source>This athlete is already running</source>
        <translation>Questo atleta è già in gara</translation>
    </message>
    <message>
        <source>Can&apos;t edit DNS event</source>
        <translation>Impossibile modificare un evento DNS</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::StartingListsListModelEx</name>
    <message>
        <source>The increment must be at least 1</source>
        <translation>L&apos;incremento deve essere almeno 1</translation>
    </message>
    <message>
        <source>Error to add N.%lld</source>
        <translation>Errore nell&apos;aggiunta N.%lld</translation>
    </message>
    <message>
        <source>Error to update N.%lld</source>
        <translation>Errore nell&apos;aggiornamento N.%lld</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::StopThread</name>
    <message>
        <source>DNF</source>
        <comment>DID NOT FINISHED</comment>
        <translation>DNF</translation>
    </message>
    <message>
        <source>DNS</source>
        <comment>DID NOT STARTED</comment>
        <translation>DNS</translation>
    </message>
    <message>
        <source>DSQ</source>
        <comment>DISQUALIFIED</comment>
        <translation>DSQ</translation>
    </message>
    <message>
        <source>Can&apos;t edit DNS event</source>
        <translation>Impossibile modificare un evento DNS</translation>
    </message>
    <message>
        <source>Can&apos;t edit DNF event</source>
        <translation>Impossibile modificare un evento DNF</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SwimmingThread</name>
    <message>
        <source>Double Start!!</source>
        <translation>Doppia partenza!!</translation>
    </message>
    <message>
        <source>Lane not started</source>
        <translation>Corsia non partita</translation>
    </message>
    <message>
        <source>Insert the lane number</source>
        <translation>Inserire il numero di corsia</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>FALSE START LANE %u</source>
        <translation>FALSA PART. CORSIA %u</translation>
    </message>
    <message>
        <source>ADVANCE  </source>
        <translation>ANTICIPO </translation>
    </message>
    <message>
        <source>DELAY    </source>
        <translation>RITARDO  </translation>
    </message>
    <message>
        <source> Rank      </source>
        <translation> Pos.      </translation>
    </message>
    <message>
        <source> |  Lane   </source>
        <translation> |  Corsia </translation>
    </message>
    <message>
        <source> |  |  Lap   Time </source>
        <translation> |  |  Giro  Tempo</translation>
    </message>
    <message>
        <source> |  |  |     |     Num</source>
        <translation> |  |  |     |     Num</translation>
    </message>
    <message>
        <source> |  |  |     |     Race</source>
        <translation> |  |  |     |     Gara</translation>
    </message>
    <message>
        <source>Heat not terminated</source>
        <translation>Batteria non terminata</translation>
    </message>
    <message>
        <source>Can&apos;t set a new race, because this is not started!</source>
        <translation>Impossibile impostare una nuova gara, perché questa non è partita!</translation>
    </message>
    <message>
        <source>Attention: Race memory full. Delete last run</source>
        <translation>Attenzione: memoria gara piena. Cancellare l&apos;ultima batteria</translation>
    </message>
    <message>
        <source>WARNING: input new heat</source>
        <translation>ATTENZIONE: inserire nuova batteria</translation>
    </message>
    <message>
        <source>Unable to set everyone as absent!</source>
        <translation>Impossibile impostare tutti come assenti!</translation>
    </message>
    <message>
        <source>Set absent lane %u</source>
        <translation>Imposta assente corsia %u</translation>
    </message>
    <message>
        <source>Set present lane %u</source>
        <translation>Imposta presente corsia %u</translation>
    </message>
    <message>
        <source>Abandon lane %u</source>
        <translation>Ritiro corsia %u</translation>
    </message>
    <message>
        <source>Re-qualify lane %u</source>
        <translation>Riammetti corsia %u</translation>
    </message>
    <message>
        <source>Disqualify lane %u</source>
        <translation>Squalifica corsia %u</translation>
    </message>
    <message>
        <source>Event not found!</source>
        <translation>Ev. non trovato!</translation>
    </message>
    <message>
        <source>Event deleted!</source>
        <translation>Ev. eliminato!</translation>
    </message>
    <message>
        <source>Annul start</source>
        <translation>Annulla via</translation>
    </message>
    <message>
        <source>Lane is already arrived</source>
        <translation>Corsia già arrivata</translation>
    </message>
    <message>
        <source>Lane is not started</source>
        <translation>Corsia non partita</translation>
    </message>
    <message>
        <source>Lap to insert (last found %1)</source>
        <translation>Giro da inserire (ultimo %1)</translation>
    </message>
    <message>
        <source>New Time</source>
        <translation>Nuovo T.</translation>
    </message>
    <message>
        <source>Manual time of day not present in memory</source>
        <translation>Ora manuale non presente in memoria</translation>
    </message>
    <message>
        <source>Manual time can&apos;t be assigned</source>
        <translation>Tempo manuale non assegnabile</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Lap</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Gara</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Bat.</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stile</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Distance[m]</source>
        <translation>Distanza[m]</translation>
    </message>
    <message>
        <source>Rearm</source>
        <translation>Riarm</translation>
    </message>
    <message>
        <source>BkA</source>
        <comment>Backup Automatic</comment>
        <translation>BkA</translation>
    </message>
    <message>
        <source>Aut</source>
        <comment>Automatic</comment>
        <translation>Aut</translation>
    </message>
    <message>
        <source>Key</source>
        <comment>Keyboard</comment>
        <translation>Tas</translation>
    </message>
    <message>
        <source>Skp</source>
        <comment>Skipped</comment>
        <translation>Slt</translation>
    </message>
    <message>
        <source>R1</source>
        <translation>R1</translation>
    </message>
    <message>
        <source>Skb</source>
        <comment>Skipped backup</comment>
        <translation>Skb</translation>
    </message>
    <message>
        <source>Bck</source>
        <comment>Backup</comment>
        <translation>Bck</translation>
    </message>
    <message>
        <source>R3</source>
        <translation>R3</translation>
    </message>
    <message>
        <source>R2</source>
        <translation>R2</translation>
    </message>
    <message>
        <source>RR %2u %2u %s%s</source>
        <translation>RR %2u %2u %s%s</translation>
    </message>
    <message>
        <source>Dif</source>
        <comment>Difference</comment>
        <translation>Dif</translation>
    </message>
    <message>
        <source>Official Standing</source>
        <translation>Classifica uff.</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Man.</translation>
    </message>
    <message>
        <source> Unofficial - Backup</source>
        <translation> Ufficioso - Backup</translation>
    </message>
    <message>
        <source>Arrival</source>
        <translation>Arrivo</translation>
    </message>
    <message>
        <source>DISQUALIFIED</source>
        <translation>SQUALIFICATO</translation>
    </message>
    <message>
        <source>ABANDON</source>
        <translation>RITIRO</translation>
    </message>
    <message>
        <source>Lanes n.:</source>
        <translation>Corsie:</translation>
    </message>
    <message>
        <source>Passage n. %2u (%4u)</source>
        <translation>Passaggio %2u (%4u)</translation>
    </message>
    <message>
        <source> R2</source>
        <translation> R2</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SystemHw</name>
    <message>
        <source>Calibration is not allowed in emulator mode</source>
        <translation>Calibrazione non consentita in modalità emulatore</translation>
    </message>
    <message>
        <source>Error deactivating battery calibration</source>
        <translation>Errore nella disattivazione della calibrazione batteria</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::TavicorDevice</name>
    <message>
        <source>Error sending data to Tavicor</source>
        <translation>Errore nell&apos;invio dei dati a Tavicor</translation>
    </message>
    <message>
        <source>Error to get wifi enabled</source>
        <translation>Errore nella lettura dello stato WiFi</translation>
    </message>
    <message>
        <source>Error to get Version number</source>
        <translation>Errore nella lettura del numero di versione</translation>
    </message>
    <message>
        <source>Error to get Serial number</source>
        <translation>Errore nella lettura del numero di serie</translation>
    </message>
    <message>
        <source>Error to get GPS IsEnabled</source>
        <translation>Errore nella lettura dell&apos;abilitazione GPS</translation>
    </message>
    <message>
        <source>Error to get GPS Synch Mode</source>
        <translation>Errore nella lettura della modalità di sincronizzazione GPS</translation>
    </message>
    <message>
        <source>Error to get GPS Time Zone Shift</source>
        <translation>Errore nella lettura dello scostamento del fuso orario GPS</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Abilitato</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabilitato</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Tabellone</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Conto alla rovescia</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>In funzione</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Fermo</translation>
    </message>
    <message>
        <source>Synch</source>
        <translation>Sincronizzato</translation>
    </message>
    <message>
        <source>No Synch</source>
        <translation>Non sincronizzato</translation>
    </message>
    <message>
        <source>Valid</source>
        <translation>Valido</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>Non valido</translation>
    </message>
    <message>
        <source>Waiting for GPS signal</source>
        <translation>In attesa del segnale GPS</translation>
    </message>
    <message>
        <source>Synchronized</source>
        <translation>Sincronizzato</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::TrainingLightThread</name>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>LAP F</source>
        <comment>Final Lap</comment>
        <translation>LAP F</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>LAP</translation>
    </message>
    <message>
        <source>SR</source>
        <comment>Radio Speed</comment>
        <translation>SR</translation>
    </message>
    <message>
        <source>SA</source>
        <comment>Average Speed</comment>
        <translation>SA</translation>
    </message>
    <message>
        <source>SL</source>
        <comment>Lap Speed</comment>
        <translation>SL</translation>
    </message>
    <message>
        <source>Athlete is not started</source>
        <translation>L&apos;atleta non è partito</translation>
    </message>
    <message>
        <source>Missed gate already inserted for N.%1</source>
        <translation>Porta mancata già inserita per N.%1</translation>
    </message>
    <message>
        <source>Declare %1 missed gate</source>
        <translation>Dichiara porta mancata per %1</translation>
    </message>
    <message>
        <source>The declaration could not be stored</source>
        <translation>Impossibile salvare la dichiarazione</translation>
    </message>
    <message>
        <source>The info text could not be stored</source>
        <translation>Impossibile salvare il testo informativo</translation>
    </message>
    <message>
        <source>The time of this arrival cannot be changed</source>
        <translation>Il tempo di questo arrivo non può essere modificato</translation>
    </message>
    <message>
        <source>The time entered does not lie after the start</source>
        <translation>Il tempo inserito non è successivo alla partenza</translation>
    </message>
    <message>
        <source>The time could not be stored</source>
        <translation>Impossibile salvare il tempo</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::TrainingWorker</name>
    <message>
        <source>No race available!</source>
        <translation>Nessuna manche disponibile!</translation>
    </message>
    <message>
        <source>Athlete is running</source>
        <translation>L&apos;atleta è in corsa</translation>
    </message>
    <message>
        <source>Declare %1 DNS</source>
        <translation>Dichiara %1 DNS</translation>
    </message>
    <message>
        <source>The declaration could not be stored</source>
        <translation>Impossibile salvare la dichiarazione</translation>
    </message>
    <message>
        <source>Athlete is not started</source>
        <translation>L&apos;atleta non è partito</translation>
    </message>
    <message>
        <source>Athlete is not arrived</source>
        <translation>L&apos;atleta non è arrivato</translation>
    </message>
    <message>
        <source>Declare %1 DSQ</source>
        <translation>Dichiara %1 DSQ</translation>
    </message>
    <message>
        <source>The passage could not be annulled</source>
        <translation>Impossibile annullare il passaggio</translation>
    </message>
    <message>
        <source>Athletes still running!</source>
        <translation>Atleti ancora in corsa!</translation>
    </message>
    <message>
        <source>ATTENTION: competitor n.%u run %u already started</source>
        <translation>ATTENZIONE: concorrente n.%u manche %u già partito</translation>
    </message>
    <message>
        <source>The arrival could not be moved</source>
        <translation>Impossibile spostare l&apos;arrivo</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Utils</name>
    <message>
        <source>Number %u not assigned  !</source>
        <translation>Pettorale %u non assegnato!</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>Apripista</translation>
    </message>
    <message>
        <source>Single Starts</source>
        <translation>Partenze singole</translation>
    </message>
    <message>
        <source>Group Starts</source>
        <translation>Partenze a gruppi</translation>
    </message>
    <message>
        <source>PC-Online</source>
        <translation>PC-Online</translation>
    </message>
    <message>
        <source>Simple Stopwatch</source>
        <translation>Cronometro semplice</translation>
    </message>
    <message>
        <source>Show Jumping</source>
        <translation>Salto ostacoli</translation>
    </message>
    <message>
        <source>Parallel Slalom</source>
        <translation>Slalom parallelo</translation>
    </message>
    <message>
        <source>Dual Timer</source>
        <translation>Doppio cronometro</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation>Nuoto</translation>
    </message>
    <message>
        <source>Training Light</source>
        <translation>Luce di allenamento</translation>
    </message>
    <message>
        <source>Vintage Cars</source>
        <translation>Auto d&apos;epoca</translation>
    </message>
    <message>
        <source>Vintage Cars Training</source>
        <translation>Allenamento auto d&apos;epoca</translation>
    </message>
    <message>
        <source>Stopwatch</source>
        <translation>Cronometro</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>SPD</source>
        <comment>StartPad</comment>
        <translation>SPD</translation>
    </message>
    <message>
        <source>MISS G</source>
        <translation>P.MANC</translation>
    </message>
    <message>
        <source>COUNTD</source>
        <comment>Countdown</comment>
        <translation>COUNTD</translation>
    </message>
    <message>
        <source>MANUAL</source>
        <translation>MANUAL</translation>
    </message>
    <message>
        <source>LAP G</source>
        <translation>GIRO G</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>STA</source>
        <comment>START, max 3 letters</comment>
        <translation>STA</translation>
    </message>
    <message>
        <source>MIG</source>
        <comment>Missed gate, max 3 letters</comment>
        <translation>PM</translation>
    </message>
    <message>
        <source>CND</source>
        <comment>Countdown</comment>
        <translation>CND</translation>
    </message>
    <message>
        <source>MAN</source>
        <comment>MANUAL, max 3 letters</comment>
        <translation>MAN</translation>
    </message>
    <message>
        <source>L G</source>
        <comment>LAP GENERIC, max 3 letters</comment>
        <translation>G G</translation>
    </message>
    <message>
        <source>STO</source>
        <comment>START, max 3 letters</comment>
        <translation>STO</translation>
    </message>
    <message>
        <source>M</source>
        <comment>Manual</comment>
        <translation>M</translation>
    </message>
    <message>
        <source>T%1</source>
        <comment>Tube</comment>
        <translation>T%1</translation>
    </message>
    <message>
        <source>TR</source>
        <comment>Trial</comment>
        <translation>PR</translation>
    </message>
    <message>
        <source>T</source>
        <comment>Trial, max 1 letter</comment>
        <translation>P</translation>
    </message>
    <message>
        <source>L</source>
        <comment>Lap, max 1 letter</comment>
        <translation>G</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuale</translation>
    </message>
    <message>
        <source>Tube</source>
        <translation>Tubo</translation>
    </message>
    <message>
        <source>Alpine Ski</source>
        <translation>Sci alpino</translation>
    </message>
    <message>
        <source>Cycling</source>
        <translation>Ciclismo</translation>
    </message>
    <message>
        <source>Endurance</source>
        <translation>Endurance</translation>
    </message>
    <message>
        <source>Nordic Ski</source>
        <translation>Sci nordico</translation>
    </message>
    <message>
        <source>Gundersen</source>
        <translation>Gundersen</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>Staffetta</translation>
    </message>
    <message>
        <source>Training</source>
        <translation>Allenamento</translation>
    </message>
    <message>
        <source>Generic</source>
        <translation>Generico</translation>
    </message>
    <message>
        <source>Marathon</source>
        <translation>Maratona</translation>
    </message>
    <message>
        <source>Athletics</source>
        <translation>Atletica</translation>
    </message>
    <message>
        <source>Athletics with Bib Numbers</source>
        <translation>Atletica con pettorali</translation>
    </message>
    <message>
        <source>Carving</source>
        <translation>Carving</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Conto alla rovescia</translation>
    </message>
    <message>
        <source>Motorsport</source>
        <translation>Motorsport</translation>
    </message>
    <message>
        <source>Playtime</source>
        <translation>Tempo di gioco</translation>
    </message>
    <message>
        <source>Hippodromes</source>
        <translation>Ippodromi</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>With bib numbers</source>
        <translation>Con pettorali</translation>
    </message>
    <message>
        <source>Vintage cars</source>
        <translation>Auto d&apos;epoca</translation>
    </message>
    <message>
        <source>Multi lines</source>
        <translation>Più linee</translation>
    </message>
    <message>
        <source>Single line</source>
        <translation>Linea singola</translation>
    </message>
    <message>
        <source>Starts</source>
        <translation>Partenze</translation>
    </message>
    <message>
        <source>Automatic 1 side</source>
        <translation>Automatico 1 lato</translation>
    </message>
    <message>
        <source>Automatic 2 sides</source>
        <translation>Automatico 2 lati</translation>
    </message>
    <message>
        <source>Automatic 2 sides + Start</source>
        <translation>Automatico 2 lati + Start</translation>
    </message>
    <message>
        <source>3 Manual 1 side</source>
        <translation>3 manuali 1 lato</translation>
    </message>
    <message>
        <source>3 Manual 2 sides</source>
        <translation>3 manuali 2 lati</translation>
    </message>
    <message>
        <source>Rowing</source>
        <translation>Canottaggio</translation>
    </message>
    <message>
        <source>Rowing no numbers</source>
        <translation>Canottaggio senza numeri</translation>
    </message>
    <message>
        <source>Climbing</source>
        <translation>Arrampicata</translation>
    </message>
    <message>
        <source>Snowboard</source>
        <translation>Snowboard</translation>
    </message>
    <message>
        <source>Rally</source>
        <translation>Rally</translation>
    </message>
    <message>
        <source>Rock Speed</source>
        <translation>Rock Speed</translation>
    </message>
    <message>
        <source>Dragster</source>
        <translation>Dragster</translation>
    </message>
    <message>
        <source>Skating</source>
        <translation>Pattinaggio</translation>
    </message>
    <message>
        <source>Skating Quad</source>
        <translation>Pattinaggio quad</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Gara</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::VintageCarsTrainingThread</name>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source># TR </source>
        <comment>Trial</comment>
        <translation># PR </translation>
    </message>
    <message>
        <source>SR</source>
        <comment>Radio Speed</comment>
        <translation>SR</translation>
    </message>
    <message>
        <source>SA</source>
        <comment>Average Speed</comment>
        <translation>SA</translation>
    </message>
    <message>
        <source>SL</source>
        <comment>Lap Speed</comment>
        <translation>SL</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Avg dev.</source>
        <comment>Average deviation</comment>
        <translation>Scost. medio</translation>
    </message>
    <message>
        <source>Sum dev.</source>
        <comment>Sum deviation</comment>
        <translation>Somma scost.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Avg Speed</source>
        <translation>Vel. media</translation>
    </message>
    <message>
        <source>Ref. Time</source>
        <translation>T. rif.</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Differenza</translation>
    </message>
    <message>
        <source>Penalties</source>
        <translation>Penalità</translation>
    </message>
    <message>
        <source>TR Speed</source>
        <comment>Trial speed</comment>
        <translation>Vel. PR</translation>
    </message>
</context>
<context>
    <name>LANSettings</name>
    <message>
        <source>ntp Server Enabled</source>
        <translation>Server NTP abilitato</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>LanguageSettings</name>
    <message>
        <source>Language Settings</source>
        <translation>Impostazioni lingua</translation>
    </message>
</context>
<context>
    <name>LogicComboBox</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Prova</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Giro</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>MainMenuModel</name>
    <message>
        <source>SELECT RACE TYPE</source>
        <translation>SELEZIONA TIPO DI GARA</translation>
    </message>
    <message>
        <source>New Race</source>
        <translation>Nuova gara</translation>
    </message>
    <message>
        <source>Error to load config file</source>
        <translation>Errore nel caricamento del file di configurazione</translation>
    </message>
    <message>
        <source>Error to load configuration from config file</source>
        <translation>Errore nel caricamento della configurazione dal file di configurazione</translation>
    </message>
    <message>
        <source>INSERT THE RACE DATA</source>
        <translation>INSERIRE I DATI DELLA GARA</translation>
    </message>
    <message>
        <source>Recall Races</source>
        <translation>Richiama gare</translation>
    </message>
    <message>
        <source>Race list</source>
        <translation>Elenco gare</translation>
    </message>
</context>
<context>
    <name>MemoShowJumping</name>
    <message>
        <source>Insert the new value</source>
        <translation>Inserire il nuovo valore</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>R</source>
        <extracomment>Run</extracomment>
        <translation>M</translation>
    </message>
    <message>
        <source>T &gt; Max Time</source>
        <translation>T &gt; Tempo max</translation>
    </message>
    <message>
        <source>T &gt; Limit Time</source>
        <translation>T &gt; Tempo limite</translation>
    </message>
    <message>
        <source>Max T.</source>
        <translation>T. max</translation>
    </message>
    <message>
        <source>Time Ph.1</source>
        <translation>Tempo F.1</translation>
    </message>
    <message>
        <source>T. Limit</source>
        <translation>T. limite</translation>
    </message>
    <message>
        <source>Penalty Ph.1</source>
        <translation>Penalità F.1</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>TP</source>
        <extracomment>Total Penalty</extracomment>
        <translation>TP</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>Penalty</extracomment>
        <translation>P</translation>
    </message>
    <message>
        <source>CT</source>
        <extracomment>Time Correction</extracomment>
        <translation>CT</translation>
    </message>
</context>
<context>
    <name>MemoShowJumpingForm.ui</name>
    <message>
        <source>Print</source>
        <translation>Stampa</translation>
    </message>
    <message>
        <source>Set Penalty</source>
        <translation>Imposta penalità</translation>
    </message>
    <message>
        <source>Set Time Correction</source>
        <translation>Imposta correzione tempo</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Invia</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>Bib Number</source>
        <translation>Pettorale</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
</context>
<context>
    <name>MemoSimpleStopwatch</name>
    <message>
        <source>Print</source>
        <translation>Stampa</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Esporta Excel</translation>
    </message>
    <message>
        <source>Duplicate Event</source>
        <translation>Duplica evento</translation>
    </message>
    <message>
        <source>Modify Start</source>
        <translation>Modifica partenza</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Gara</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Batteria</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numero</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Prova</translation>
    </message>
    <message>
        <source>START TIME: </source>
        <translation>ORA START: </translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
</context>
<context>
    <name>MenuComputerCommunicationModel</name>
    <message>
        <source>Download offline data to PC</source>
        <translation>Scarica dati offline su PC</translation>
    </message>
    <message>
        <source>Upload data from PC</source>
        <translation>Carica dati dal PC</translation>
    </message>
</context>
<context>
    <name>MenuComputerCommunicationSettingModel</name>
    <message>
        <source>OnLine data output setup</source>
        <translation>Impostazione uscita dati online</translation>
    </message>
    <message>
        <source>Devices setup</source>
        <translation>Impostazione dispositivi</translation>
    </message>
    <message>
        <source>Protocol Type</source>
        <translation>Tipo di protocollo</translation>
    </message>
</context>
<context>
    <name>MenuDisplayboardSettingsModel</name>
    <message>
        <source>Displayboards List</source>
        <translation>Elenco tabelloni</translation>
    </message>
    <message>
        <source>Displayboards Settings</source>
        <translation>Impostazioni tabelloni</translation>
    </message>
    <message>
        <source>Autoconfig LED Displayboards</source>
        <translation>Autoconfigurazione tabelloni LED</translation>
    </message>
</context>
<context>
    <name>MenuDownloadDataModel</name>
    <message>
        <source>OffLine data Transmission</source>
        <translation>Trasmissione dati offline</translation>
    </message>
    <message>
        <source>OnLine data output setup</source>
        <translation>Impostazione uscita dati online</translation>
    </message>
    <message>
        <source>Devices setup</source>
        <translation>Impostazione dispositivi</translation>
    </message>
</context>
<context>
    <name>MenuDualTimerModel</name>
    <message>
        <source>Timing</source>
        <translation>Cronometraggio</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Classifiche</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>Atleti</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppi</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>Stampe</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Liste di partenza</translation>
    </message>
    <message>
        <source>Disqualified/DNS/DNF</source>
        <translation>Squalificato/DNS/DNF</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>Comunicazione con PC</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Calcolatrice</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <source>SELECT CONFIGURATION</source>
        <translation>SELEZIONA CONFIGURAZIONE</translation>
    </message>
</context>
<context>
    <name>MenuFastSettingsModel</name>
    <message>
        <source>Shutdown</source>
        <translation>Spegni</translation>
    </message>
    <message>
        <source>Disable touch</source>
        <translation>Disabilita touch</translation>
    </message>
    <message>
        <source>Enable touch</source>
        <translation>Abilita touch</translation>
    </message>
    <message>
        <source>Touch</source>
        <translation>Touch</translation>
    </message>
    <message>
        <source>Touchscreen test</source>
        <translation>Test touchscreen</translation>
    </message>
    <message>
        <source>Touchscreen Test</source>
        <translation>Test touchscreen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>Impostazioni lingua</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosità</translation>
    </message>
    <message>
        <source>Printer enabled</source>
        <translation>Stampante abilitata</translation>
    </message>
    <message>
        <source>Print line feed</source>
        <translation>Stampa avanzamento riga</translation>
    </message>
</context>
<context>
    <name>MenuImportExportModel</name>
    <message>
        <source>Import Configuration</source>
        <translation>Importa configurazione</translation>
    </message>
</context>
<context>
    <name>MenuLinesSettingsModel</name>
    <message>
        <source>Channels Assignment</source>
        <translation>Assegnazione canali</translation>
    </message>
    <message>
        <source>Lines holdoff times</source>
        <translation>Tempi di blocco linee</translation>
    </message>
    <message>
        <source>Lines exclusion configuration</source>
        <translation>Configurazione esclusione linee</translation>
    </message>
    <message>
        <source>Lines N/O N/C configuration</source>
        <translation>Configurazione linee N/A N/C</translation>
    </message>
    <message>
        <source>Noise filter principal lines</source>
        <translation>Filtro disturbi linee principali</translation>
    </message>
</context>
<context>
    <name>MenuOscillatorCalibrationModel</name>
    <message>
        <source>Test Timing Base Calibration</source>
        <translation>Test calibrazione base tempi</translation>
    </message>
    <message>
        <source>Execute Timing Base Calibration</source>
        <translation>Esegui calibrazione base tempi</translation>
    </message>
</context>
<context>
    <name>MenuOtherPrintoutsModel</name>
    <message>
        <source>Times of day</source>
        <translation>Orari</translation>
    </message>
    <message>
        <source>Not arrived</source>
        <translation>Non arrivati</translation>
    </message>
    <message>
        <source>Not started</source>
        <translation>Non partiti</translation>
    </message>
    <message>
        <source>Disqualified</source>
        <translation>Squalificati</translation>
    </message>
</context>
<context>
    <name>MenuPage</name>
    <message>
        <source>Displayboard</source>
        <translation>Tabellone</translation>
    </message>
    <message>
        <source>Synchronization</source>
        <translation>Sincronizzazione</translation>
    </message>
    <message>
        <source>Test Hardware</source>
        <translation>Test hardware</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Spreadsheet import and export are not available yet</source>
        <translation>Importazione ed esportazione dei fogli di calcolo non ancora disponibili</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Esporta Excel</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>File Excel esportato</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Errore nell&apos;esportazione del file Excel</translation>
    </message>
</context>
<context>
    <name>MenuPageForm.ui</name>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
</context>
<context>
    <name>MenuPageSettingsShowJumpingForm.ui</name>
    <message>
        <source>Print Configuration</source>
        <translation>Stampa configurazione</translation>
    </message>
    <message>
        <source>Send Configuration</source>
        <translation>Invia configurazione</translation>
    </message>
</context>
<context>
    <name>MenuParallelSlalomModel</name>
    <message>
        <source>Athletes</source>
        <translation>Atleti</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Liste di partenza</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Cronometraggio</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Classifiche</translation>
    </message>
</context>
<context>
    <name>MenuPcOnlineModel</name>
    <message>
        <source>Timing</source>
        <translation>Cronometraggio</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>Stampe</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>Comunicazione PC</translation>
    </message>
    <message>
        <source>Reference Data</source>
        <translation>Dati di riferimento</translation>
    </message>
</context>
<context>
    <name>MenuPhysicalLogicalChannelAssignmentModel</name>
    <message>
        <source>Main lines and Keys assignment</source>
        <translation>Assegnazione linee principali e tasti</translation>
    </message>
    <message>
        <source>Radio Channel Assignment</source>
        <translation>Assegnazione canali radio</translation>
    </message>
    <message>
        <source>QuelLin Channel Assignment</source>
        <translation>Assegnazione canali QuelLin</translation>
    </message>
    <message>
        <source>QuelLin Radio Channel Assignment</source>
        <translation>Assegnazione canali radio QuelLin</translation>
    </message>
</context>
<context>
    <name>MenuPresetDisplayboardsSwimmingModel</name>
    <message>
        <source>4 Pannero (lane)</source>
        <translation>4 Pannero (corsia)</translation>
    </message>
    <message>
        <source>4 Pannero (rank)</source>
        <translation>4 Pannero (classifica)</translation>
    </message>
    <message>
        <source>2 Pannero (lane)</source>
        <translation>2 Pannero (corsia)</translation>
    </message>
    <message>
        <source>2 Pannero (rank)</source>
        <translation>2 Pannero (classifica)</translation>
    </message>
    <message>
        <source>1 Pannero (lane)</source>
        <translation>1 Pannero (corsia)</translation>
    </message>
    <message>
        <source>1 Pannero (rank)</source>
        <translation>1 Pannero (classifica)</translation>
    </message>
    <message>
        <source>2 OrvimLED small (lane)</source>
        <translation>2 OrvimLED piccolo (corsia)</translation>
    </message>
    <message>
        <source>2 OrvimLED small (rank)</source>
        <translation>2 OrvimLED piccolo (classifica)</translation>
    </message>
    <message>
        <source>2 OrvimLED medium (lane)</source>
        <translation>2 OrvimLED medio (corsia)</translation>
    </message>
    <message>
        <source>2 OrvimLED medium (rank)</source>
        <translation>2 OrvimLED medio (classifica)</translation>
    </message>
    <message>
        <source>1 OrvimLED each lane (lane)</source>
        <translation>1 OrvimLED ogni corsia (corsia)</translation>
    </message>
    <message>
        <source>1 OrvimLED each lane (rank)</source>
        <translation>1 OrvimLED ogni corsia (classifica)</translation>
    </message>
    <message>
        <source>1 OrvimLED small (lane)</source>
        <translation>1 OrvimLED piccolo (corsia)</translation>
    </message>
    <message>
        <source>1 OrvimLED small (rank)</source>
        <translation>1 OrvimLED piccolo (classifica)</translation>
    </message>
    <message>
        <source>1 OrvimLED medium (lane)</source>
        <translation>1 OrvimLED medio (corsia)</translation>
    </message>
    <message>
        <source>1 OrvimLED medium (rank)</source>
        <translation>1 OrvimLED medio (classifica)</translation>
    </message>
    <message>
        <source>2 Orvim small (lane)</source>
        <translation>2 Orvim piccolo (corsia)</translation>
    </message>
    <message>
        <source>2 Orvim small (rank)</source>
        <translation>2 Orvim piccolo (classifica)</translation>
    </message>
    <message>
        <source>2 Orvim medium (lane)</source>
        <translation>2 Orvim medio (corsia)</translation>
    </message>
    <message>
        <source>2 Orvim medium (rank)</source>
        <translation>2 Orvim medio (classifica)</translation>
    </message>
    <message>
        <source>1 Orvim each lane (lane)</source>
        <translation>1 Orvim ogni corsia (corsia)</translation>
    </message>
    <message>
        <source>1 Orvim each lane (rank)</source>
        <translation>1 Orvim ogni corsia (classifica)</translation>
    </message>
    <message>
        <source>1 Orvim small (lane)</source>
        <translation>1 Orvim piccolo (corsia)</translation>
    </message>
    <message>
        <source>1 Orvim small (rank)</source>
        <translation>1 Orvim piccolo (classifica)</translation>
    </message>
    <message>
        <source>1 Orvim medium (lane)</source>
        <translation>1 Orvim medio (corsia)</translation>
    </message>
    <message>
        <source>1 Orvim medium (rank)</source>
        <translation>1 Orvim medio (classifica)</translation>
    </message>
    <message>
        <source>Alge (rank)</source>
        <translation>Alge (rank)</translation>
    </message>
    <message>
        <source>2 OrvimLED medium (rank fixed)</source>
        <translation>2 OrvimLED medio (classifica fissa)</translation>
    </message>
    <message>
        <source>2 OrvimLED small (rank fixed)</source>
        <translation>2 OrvimLED piccolo (classifica fissa)</translation>
    </message>
    <message>
        <source>1 OrvimLED medium (rank fixed)</source>
        <translation>1 OrvimLED medio (classifica fissa)</translation>
    </message>
    <message>
        <source>1 OrvimLED small (rank fixed)</source>
        <translation>1 OrvimLED piccolo (classifica fissa)</translation>
    </message>
</context>
<context>
    <name>MenuPrintoutsModel</name>
    <message>
        <source>Other Printout</source>
        <translation>Altre stampe</translation>
    </message>
    <message>
        <source>Printer Settings</source>
        <translation>Impostazioni stampante</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>Errore nell&apos;inserimento della manche</translation>
    </message>
    <message>
        <source>Insert the run</source>
        <translation>Inserire la manche</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Insert the group number</source>
        <translation>Inserire il numero del gruppo</translation>
    </message>
    <message>
        <source>(0 = All, 999 = By group)</source>
        <translation>(0 = Tutti, 999 = Per gruppo)</translation>
    </message>
    <message>
        <source>Error in inserting group</source>
        <translation>Errore nell&apos;inserimento del gruppo</translation>
    </message>
    <message>
        <source>Race statistics</source>
        <translation>Statistiche gara</translation>
    </message>
    <message>
        <source>FIS Report</source>
        <translation>Report FIS</translation>
    </message>
</context>
<context>
    <name>MenuQivProSettingsModel</name>
    <message>
        <source>Software Configuration</source>
        <translation>Configurazione software</translation>
    </message>
    <message>
        <source>Hardware Configuration</source>
        <translation>Configurazione hardware</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>Impostazioni lingua</translation>
    </message>
    <message>
        <source>Runs selection for Total Time</source>
        <translation>Selezione manche per tempo totale</translation>
    </message>
    <message>
        <source>System Status</source>
        <translation>Stato del sistema</translation>
    </message>
    <message>
        <source>Export Log File</source>
        <translation>Esporta file di log</translation>
    </message>
    <message>
        <source>Print setup</source>
        <translation>Stampa configurazione</translation>
    </message>
</context>
<context>
    <name>MenuRaceHardwareSettingsModel</name>
    <message>
        <source>Brevane Channel</source>
        <translation>Canale Brevane</translation>
    </message>
    <message>
        <source>Timing input thresholds</source>
        <translation>Soglie delle linee</translation>
    </message>
    <message>
        <source>Touchscreen Test</source>
        <translation>Test touchscreen</translation>
    </message>
</context>
<context>
    <name>MenuRaceSelectionModel</name>
    <message>
        <source>Single starts</source>
        <translation>Partenze singole</translation>
    </message>
    <message>
        <source>SELECT CONFIGURATION</source>
        <translation>SELEZIONA CONFIGURAZIONE</translation>
    </message>
    <message>
        <source>Group starts</source>
        <translation>Partenze a gruppi</translation>
    </message>
    <message>
        <source>Simple Stopwatch</source>
        <translation>Cronometro semplice</translation>
    </message>
    <message>
        <source>Parallel</source>
        <translation>Parallelo</translation>
    </message>
    <message>
        <source>Show Jumping</source>
        <translation>Salto ostacoli</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation>Nuoto</translation>
    </message>
    <message>
        <source>Pc-Online</source>
        <translation>PC-Online</translation>
    </message>
    <message>
        <source>Vintage Cars</source>
        <translation>Auto d&apos;epoca</translation>
    </message>
    <message>
        <source>Dual Timer</source>
        <translation>Doppio cronometro</translation>
    </message>
    <message>
        <source>Training Light</source>
        <translation>Luce di allenamento</translation>
    </message>
    <message>
        <source>Vintage Cars Training</source>
        <translation>Allenamento auto d&apos;epoca</translation>
    </message>
</context>
<context>
    <name>MenuRaceSettingsModel</name>
    <message>
        <source>QivPro Settings</source>
        <translation>Impostazioni QivPro</translation>
    </message>
    <message>
        <source>Time Accuracy</source>
        <translation>Precisione tempi</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>Comunicazione PC</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Tabellone</translation>
    </message>
    <message>
        <source>Import / Export</source>
        <translation>Importa / Esporta</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Linee</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>Bluetooth Pair devices</source>
        <translation>Associa dispositivi Bluetooth</translation>
    </message>
    <message>
        <source>Bluetooth: Pair devices</source>
        <translation>Bluetooth: associa dispositivi</translation>
    </message>
    <message>
        <source>Bluetooth Nelvora Settings</source>
        <translation>Impostazioni Bluetooth Nelvora</translation>
    </message>
    <message>
        <source>Bluetooth: Nelvora Settings</source>
        <translation>Bluetooth: impostazioni Nelvora</translation>
    </message>
    <message>
        <source>Signal Lights</source>
        <translation>Semafori</translation>
    </message>
    <message>
        <source>Speed Bases</source>
        <translation>Basi di velocità</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Modem</translation>
    </message>
    <message>
        <source>Weather Station</source>
        <translation>Stazione meteo</translation>
    </message>
</context>
<context>
    <name>MenuSettingsModel</name>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>Impostazioni lingua</translation>
    </message>
    <message>
        <source>Import / Export</source>
        <translation>Importa / Esporta</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosità</translation>
    </message>
    <message>
        <source>Brevane Channel</source>
        <translation>Canale Brevane</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>Bluetooth Pair devices</source>
        <translation>Associa dispositivi Bluetooth</translation>
    </message>
    <message>
        <source>Bluetooth: Pair devices</source>
        <translation>Bluetooth: associa dispositivi</translation>
    </message>
    <message>
        <source>Bluetooth Nelvora Settings</source>
        <translation>Impostazioni Bluetooth Nelvora</translation>
    </message>
    <message>
        <source>Bluetooth: Nelvora Settings</source>
        <translation>Bluetooth: impostazioni Nelvora</translation>
    </message>
    <message>
        <source>Touchscreen Test</source>
        <translation>Test touchscreen</translation>
    </message>
    <message>
        <source>Battery Calibration</source>
        <translation>Calibrazione batteria</translation>
    </message>
    <message>
        <source>Timing Base Calibration</source>
        <translation>Calibrazione base tempi</translation>
    </message>
    <message>
        <source>System Status</source>
        <translation>Stato del sistema</translation>
    </message>
    <message>
        <source>Hardware Configuration</source>
        <translation>Configurazione hardware</translation>
    </message>
    <message>
        <source>Export Log File</source>
        <translation>Esporta file di log</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Version Type</source>
        <translation>Tipo di versione</translation>
    </message>
    <message>
        <source>Color Test</source>
        <translation>Test colori</translation>
    </message>
</context>
<context>
    <name>MenuSettingsShowJumpingModel</name>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Phases &amp; Signals Settings</source>
        <translation>Impostazioni fasi e segnali</translation>
    </message>
    <message>
        <source>Phases &amp; Signals
Settings</source>
        <translation>Impostaz. fasi
e segnali</translation>
    </message>
    <message>
        <source>Penalty &amp; Times Settings</source>
        <translation>Impostazioni penalità e tempi</translation>
    </message>
    <message>
        <source>Penalty &amp; Times
Settings</source>
        <translation>Impostaz. penalità
e tempi</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Impostazioni generali</translation>
    </message>
    <message>
        <source>General
Settings</source>
        <translation>Impostaz.
generali</translation>
    </message>
</context>
<context>
    <name>MenuShowJumpingModel</name>
    <message>
        <source>Timing</source>
        <translation>Cronometraggio</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Classifiche</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>Atleti</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppi</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>Stampe</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Liste di partenza</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>Comunicazione PC</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Calcolatrice</translation>
    </message>
</context>
<context>
    <name>MenuSimpleStopwatchModel</name>
    <message>
        <source>Timing</source>
        <translation>Cronometraggio</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Classifiche</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>Atleti</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppi</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>Stampe</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Liste di partenza</translation>
    </message>
    <message>
        <source>Hippodrome Sequences</source>
        <translation>Sequenze ippodromo</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>Comunicazione computer</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Calcolatrice</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <source>SELECT CONFIGURATION</source>
        <translation>SELEZIONA CONFIGURAZIONE</translation>
    </message>
    <message>
        <source>Disqualified/DNS/DNF</source>
        <translation>Squalificato/DNS/DNF</translation>
    </message>
</context>
<context>
    <name>MenuSingleStartModel</name>
    <message>
        <source>Athletes</source>
        <translation>Atleti</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppi</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Liste di partenza</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Cronometraggio</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Classifiche</translation>
    </message>
</context>
<context>
    <name>MenuSpeedBasesSettingsModel</name>
    <message>
        <source>Average speed base length</source>
        <translation>Lunghezza base velocità media</translation>
    </message>
    <message>
        <source>Radio speed base length</source>
        <translation>Lunghezza base velocità radio</translation>
    </message>
    <message>
        <source>Speed Settings</source>
        <translation>Impostazioni velocità</translation>
    </message>
</context>
<context>
    <name>MenuSwimmingModel</name>
    <message>
        <source>Timing</source>
        <translation>Crono</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Classif.</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>Atleti</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>Stampe</translation>
    </message>
    <message>
        <source>Disqualified</source>
        <translation>Squalificati</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>Comunicazione con PC</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Calcolo</translation>
    </message>
    <message>
        <source>SELECT CONFIGURATION</source>
        <translation>SCEGLI CONFIGURAZIONE</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configurazione</translation>
    </message>
</context>
<context>
    <name>MenuSynchroModel</name>
    <message>
        <source>Test Synchro</source>
        <translation>Test sincronizzazione</translation>
    </message>
    <message>
        <source>Set Synchronization</source>
        <translation>Imposta sincronizzazione</translation>
    </message>
    <message>
        <source>Modify Synchro</source>
        <translation>Modifica sincronizzazione</translation>
    </message>
    <message>
        <source>GPS &amp; Time Zone</source>
        <translation>GPS e fuso orario</translation>
    </message>
    <message>
        <source>Synchro Output</source>
        <translation>Uscita sincronizzazione</translation>
    </message>
</context>
<context>
    <name>MenuTestHardwareModel</name>
    <message>
        <source>Status Line</source>
        <translation>Stato linee</translation>
    </message>
    <message>
        <source>Test Radio Signal</source>
        <translation>Test segnale radio</translation>
    </message>
</context>
<context>
    <name>MenuTrainingLightModel</name>
    <message>
        <source>Athletes</source>
        <translation>Atleti</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppi</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Liste di partenza</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Cronometraggio</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Classifiche</translation>
    </message>
</context>
<context>
    <name>MenuVintageCarsTrainingModel</name>
    <message>
        <source>Athletes</source>
        <translation>Atleti</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppi</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Liste di partenza</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Cronometraggio</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Classifiche</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>ModemConfiguration</name>
    <message>
        <source>Modem</source>
        <translation>Modem</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Add Number</source>
        <translation>Aggiungi numero</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Chiama</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Rispondi</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Insert the phone number</source>
        <translation>Inserire il numero di telefono</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numero</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modalità</translation>
    </message>
    <message>
        <source>Serial type</source>
        <translation>Tipo di seriale</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operatore</translation>
    </message>
    <message>
        <source>SIM</source>
        <translation>SIM</translation>
    </message>
    <message>
        <source>Print net time</source>
        <translation>Stampa tempo netto</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Force arrival times on displayboard</source>
        <translation>Forza tempi di arrivo sul tabellone</translation>
    </message>
</context>
<context>
    <name>ModifySynchro</name>
    <message>
        <source>Error in inserting time</source>
        <translation>Errore nell&apos;inserimento del tempo</translation>
    </message>
    <message>
        <source>Time has been modified</source>
        <translation>L&apos;ora è stata modificata</translation>
    </message>
    <message>
        <source>Delta time</source>
        <translation>Differenza tempo</translation>
    </message>
    <message>
        <source>Delta date</source>
        <translation>Differenza data</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Operazione</translation>
    </message>
    <message>
        <source>Modify time</source>
        <translation>Modifica ora</translation>
    </message>
</context>
<context>
    <name>NewReleaseAvailable</name>
    <message>
        <source>New release is available: </source>
        <translation>È disponibile una nuova versione: </translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
</context>
<context>
    <name>NextToItem</name>
    <message>
        <source>Red</source>
        <translation>Rosso</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blu</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Bianco</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Giallo</translation>
    </message>
    <message>
        <source>Chall.</source>
        <extracomment>Challenge</extracomment>
        <translation>Sfida</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Pett.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Man.</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>Forerunner</extracomment>
        <translation>A</translation>
    </message>
</context>
<context>
    <name>OffLineDataTransmission</name>
    <message>
        <source>OffLine data Transmission</source>
        <translation>Trasmissione dati offline</translation>
    </message>
    <message>
        <source>Send data</source>
        <translation>Invia dati</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Prova</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppo</translation>
    </message>
    <message>
        <source>Times of day</source>
        <translation>Orari</translation>
    </message>
    <message>
        <source>Total times</source>
        <translation>Tempi totali</translation>
    </message>
    <message>
        <source>Run times</source>
        <translation>Tempi manche</translation>
    </message>
    <message>
        <source>Lap times</source>
        <translation>Tempi giro</translation>
    </message>
    <message>
        <source>Dns/Dnf/Disq</source>
        <translation>DNS/DNF/Squal.</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Saltati</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocità</translation>
    </message>
    <message>
        <source>Press ESC to quit</source>
        <translation>Premere ESC per uscire</translation>
    </message>
    <message>
        <source>Wait please...</source>
        <translation>Attendere prego...</translation>
    </message>
</context>
<context>
    <name>OnLineDataOutputSetup</name>
    <message>
        <source>OnLine data output setup</source>
        <translation>Impostazione uscita dati online</translation>
    </message>
    <message>
        <source>Times of day</source>
        <translation>Orari</translation>
    </message>
    <message>
        <source>Total times</source>
        <translation>Tempi totali</translation>
    </message>
    <message>
        <source>Run times</source>
        <translation>Tempi manche</translation>
    </message>
    <message>
        <source>Lap times</source>
        <translation>Tempi giro</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Saltati</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocità</translation>
    </message>
</context>
<context>
    <name>OnlineRankingForm.ui</name>
    <message>
        <source>Rank</source>
        <translation>Pos.</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Pett.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Net time</source>
        <translation>Tempo netto</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Distacco</translation>
    </message>
</context>
<context>
    <name>OnlineStartingListForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>Pett.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Ora di partenza</translation>
    </message>
</context>
<context>
    <name>OscillatorCalibrationPanel</name>
    <message>
        <source>Press button to start calibration</source>
        <translation>Premere il pulsante per avviare la calibrazione</translation>
    </message>
    <message>
        <source>Press button to start the test</source>
        <translation>Premere il pulsante per avviare il test</translation>
    </message>
    <message>
        <source>STOP CALIBRATION</source>
        <translation>FERMA CALIBRAZIONE</translation>
    </message>
    <message>
        <source>START CALIBRATION</source>
        <translation>AVVIA CALIBRAZIONE</translation>
    </message>
    <message>
        <source>STOP TEST</source>
        <translation>FERMA TEST</translation>
    </message>
    <message>
        <source>START TEST</source>
        <translation>AVVIA TEST</translation>
    </message>
</context>
<context>
    <name>OtherPrintout</name>
    <message>
        <source>Print</source>
        <translation>Stampa</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>Cerca pett.</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Cerca #</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>Errore nell&apos;inserimento della manche</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Insert the bib</source>
        <translation>Inserire il pettorale</translation>
    </message>
    <message>
        <source>Insert the row number</source>
        <translation>Inserire il numero di riga</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Pett.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
</context>
<context>
    <name>PDFPrinter</name>
    <message>
        <source>Combined</source>
        <translation>Combinato</translation>
    </message>
    <message>
        <source>Only General</source>
        <translation>Solo generale</translation>
    </message>
    <message>
        <source>Only By runs</source>
        <translation>Solo per manche</translation>
    </message>
    <message>
        <source>Only By athletes</source>
        <translation>Solo per atleti</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Generale</translation>
    </message>
    <message>
        <source>By runs</source>
        <translation>Per manche</translation>
    </message>
    <message>
        <source>Run %1</source>
        <translation>Manche %1</translation>
    </message>
    <message>
        <source>By athletes</source>
        <translation>Per atleti</translation>
    </message>
    <message>
        <source>No group</source>
        <translation>Nessun gruppo</translation>
    </message>
    <message>
        <source>By groups</source>
        <translation>Per gruppi</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Risultati</translation>
    </message>
    <message>
        <source>Report type</source>
        <translation>Tipo di report</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>No data</source>
        <translation>Nessun dato</translation>
    </message>
</context>
<context>
    <name>PanneroEmulatorForm.ui</name>
    <message>
        <source>Displayboard emulator</source>
        <translation>Emulatore tabellone</translation>
    </message>
</context>
<context>
    <name>PcOnlinePages</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Non trovato</translation>
    </message>
    <message>
        <source>Events sent again</source>
        <translation>Eventi reinviati</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Esporta Excel</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>File Excel esportato</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Errore nell&apos;esportazione del file Excel</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Skip Event</source>
        <translation>Salta evento</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>Annulla evento</translation>
    </message>
    <message>
        <source>Skip All</source>
        <translation>Salta tutto</translation>
    </message>
    <message>
        <source>Annul All</source>
        <translation>Annulla tutto</translation>
    </message>
    <message>
        <source>Resend Events</source>
        <translation>Reinvia eventi</translation>
    </message>
    <message>
        <source>No function on this key now</source>
        <translation>Questo tasto ora non ha alcuna funzione</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Pett.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Logical</source>
        <translation>Logico</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Colonna</translation>
    </message>
    <message>
        <source>Select a row first</source>
        <translation>Selezionare prima una riga</translation>
    </message>
</context>
<context>
    <name>PrgCountdown</name>
    <message>
        <source>Single</source>
        <translation>Singolo</translation>
    </message>
    <message>
        <source>Cyclic</source>
        <translation>Ciclico</translation>
    </message>
    <message>
        <source>Init Time</source>
        <translation>Tempo iniziale</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuovo</translation>
    </message>
    <message>
        <source>Delete Event</source>
        <translation>Cancella evento</translation>
    </message>
</context>
<context>
    <name>PrgCountdownForm</name>
    <message>
        <source>Init Time</source>
        <translation>Tempo iniziale</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Singolo</translation>
    </message>
    <message>
        <source>Cyclic</source>
        <translation>Ciclico</translation>
    </message>
    <message>
        <source>Repetition</source>
        <translation>Ripetizione</translation>
    </message>
</context>
<context>
    <name>PrgDualTimer</name>
    <message>
        <source>RED</source>
        <translation type="vanished">ROSSO</translation>
    </message>
    <message>
        <source>R</source>
        <comment>RED</comment>
        <translation type="vanished">R</translation>
    </message>
    <message>
        <source>BLUE</source>
        <translation type="vanished">BLU</translation>
    </message>
    <message>
        <source>B</source>
        <comment>BLUE</comment>
        <translation type="vanished">B</translation>
    </message>
    <message>
        <source>WHITE</source>
        <translation type="vanished">BIANCO</translation>
    </message>
    <message>
        <source>W</source>
        <comment>WHITE</comment>
        <translation type="vanished">W</translation>
    </message>
    <message>
        <source>GREEN</source>
        <translation type="vanished">VERDE</translation>
    </message>
    <message>
        <source>G</source>
        <comment>GREEN</comment>
        <translation type="vanished">V</translation>
    </message>
    <message>
        <source>YELLOW</source>
        <translation type="vanished">GIALLO</translation>
    </message>
    <message>
        <source>Y</source>
        <comment>YELLOW</comment>
        <translation type="vanished">G</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Tabellone</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Liste di partenza</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Classifiche</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Edit events</source>
        <translation>Modifica eventi</translation>
    </message>
    <message>
        <source>Qualifications</source>
        <translation>Qualificazioni</translation>
    </message>
    <message>
        <source>Sixteenths</source>
        <translation>Sedicesimi</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>Ottavi</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>Quarti</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>Semifinali</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>Finali</translation>
    </message>
</context>
<context>
    <name>PrgDualTimerForm</name>
    <message>
        <source>Forerunner</source>
        <translation>Apripista</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Laps</source>
        <translation>Giri</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Fast
Edit</source>
        <translation>Modifica
rapida</translation>
    </message>
</context>
<context>
    <name>PrgParallelSlalom</name>
    <message>
        <source>Running</source>
        <translation>In corsa</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Fermo</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Cronometraggio</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Start light</source>
        <translation>Semaforo</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Pett.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Distacco</translation>
    </message>
</context>
<context>
    <name>PrgPcOnline</name>
    <message>
        <source>Tube
Filter</source>
        <translation>Filtro
tubi</translation>
    </message>
    <message>
        <source>START
Filter</source>
        <translation>Filtro
START</translation>
    </message>
    <message>
        <source>Manual
Filter</source>
        <translation>Filtro
manuale</translation>
    </message>
    <message>
        <source>STOP
Filter</source>
        <translation>Filtro
STOP</translation>
    </message>
    <message>
        <source>Show
Annulled</source>
        <translation>Mostra
annullati</translation>
    </message>
    <message>
        <source>LAP
Filter</source>
        <translation>Filtro
GIRO</translation>
    </message>
    <message>
        <source>Show
Stations</source>
        <translation>Mostra
postazioni</translation>
    </message>
    <message>
        <source>Event in
Memory</source>
        <translation>Eventi in
memoria</translation>
    </message>
    <message>
        <source>Reprint</source>
        <translation>Ristampa</translation>
    </message>
    <message>
        <source>Holdoff Time T.</source>
        <translation>Blocco T.</translation>
    </message>
    <message>
        <source>Holdoff Time M.</source>
        <translation>Blocco M.</translation>
    </message>
    <message>
        <source>Fast Tube</source>
        <translation>Tubo veloce</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>Cerca pett.</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Cerca #</translation>
    </message>
    <message>
        <source>Advance Tube</source>
        <translation>Avanza tubo</translation>
    </message>
    <message>
        <source>Filter Bib</source>
        <translation>Filtra pett.</translation>
    </message>
    <message>
        <source>Delete Filter</source>
        <translation>Cancella filtro</translation>
    </message>
    <message>
        <source>Select a row first</source>
        <translation>Selezionare prima una riga</translation>
    </message>
    <message>
        <source>Please insert the number</source>
        <translation>Inserire il numero</translation>
    </message>
    <message>
        <source>Insert the Holdoff Time for the Tubes [ms]</source>
        <translation>Inserire il tempo di blocco dei tubi [ms]</translation>
    </message>
    <message>
        <source>Insert the Holdoff Time for the Manuals [ms]</source>
        <translation>Inserire il tempo di blocco degli eventi manuali [ms]</translation>
    </message>
    <message>
        <source>This column can&apos;t be edited</source>
        <translation>Questa colonna non è modificabile</translation>
    </message>
    <message>
        <source>Please insert the number of tubes</source>
        <translation>Inserire il numero di tubi</translation>
    </message>
</context>
<context>
    <name>PrgPcOnlineForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>Pett.</translation>
    </message>
    <message>
        <source>Flag</source>
        <translation>Flag</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Logical</source>
        <translation>Logico</translation>
    </message>
    <message>
        <source>Physical</source>
        <translation>Fisico</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Passages:</source>
        <translation>Passaggi:</translation>
    </message>
    <message>
        <source>Running:</source>
        <translation>In corsa:</translation>
    </message>
    <message>
        <source>Tubes:</source>
        <translation>Tubi:</translation>
    </message>
    <message>
        <source>Mem: </source>
        <translation>Mem: </translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Postazione</translation>
    </message>
</context>
<context>
    <name>PrgPcOnlineStart</name>
    <message>
        <source>START
Filter</source>
        <translation>Filtro
START</translation>
    </message>
    <message>
        <source>LAP
Filter</source>
        <translation>Filtro
GIRO</translation>
    </message>
    <message>
        <source>Show
Annulled</source>
        <translation>Mostra
annullati</translation>
    </message>
    <message>
        <source>Start
List</source>
        <translation>Lista di
partenza</translation>
    </message>
    <message>
        <source>Rep</source>
        <translation>Rip</translation>
    </message>
    <message>
        <source>Sema</source>
        <translation>Semaforo</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Sema Settings</source>
        <translation>Imp. semaforo</translation>
    </message>
    <message>
        <source>Disable Forer.</source>
        <translation>Togli apripista</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>Apripista</translation>
    </message>
    <message>
        <source>Switch the start light off first</source>
        <translation>Spegnere prima il semaforo</translation>
    </message>
    <message>
        <source>This column can&apos;t be edited</source>
        <translation>Questa colonna non è modificabile</translation>
    </message>
</context>
<context>
    <name>PrgPcOnlineStartForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>Pett.</translation>
    </message>
    <message>
        <source>Flag</source>
        <translation>Flag</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Logical</source>
        <translation>Logico</translation>
    </message>
    <message>
        <source>Physical</source>
        <translation>Fisico</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Mem: </source>
        <translation>Mem: </translation>
    </message>
    <message>
        <source>FALSE START</source>
        <translation>FALSA PARTENZA</translation>
    </message>
</context>
<context>
    <name>PrgShowJumping</name>
    <message>
        <source>Insert the new value</source>
        <translation>Inserire il nuovo valore</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>ALT + ENTER to continue</source>
        <translation>ALT + INVIO per continuare</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
</context>
<context>
    <name>PrgShowJumpingForm.ui</name>
    <message>
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Out of Race</source>
        <translation>Fuori gara</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Max Time</source>
        <translation>Tempo max</translation>
    </message>
    <message>
        <source>Time Limit</source>
        <translation>Tempo limite</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>Apripista</translation>
    </message>
    <message>
        <source>Total Penalty</source>
        <translation>Penalità totale</translation>
    </message>
    <message>
        <source>TP</source>
        <translation>TP</translation>
    </message>
    <message>
        <source>Penalty</source>
        <translation>Penalità</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Time Correction</source>
        <translation>Correzione tempo</translation>
    </message>
    <message>
        <source>CT</source>
        <translation>CT</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Pos.</translation>
    </message>
    <message>
        <source>T &gt; Max Time</source>
        <translation>T &gt; Tempo max</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
</context>
<context>
    <name>PrgSimpleStopwatch</name>
    <message>
        <source>Race</source>
        <translation>Gara</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Batteria</translation>
    </message>
    <message>
        <source>N.</source>
        <comment>Number</comment>
        <translation>N.</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Set last lap</source>
        <translation>Imposta ultimo giro</translation>
    </message>
    <message>
        <source>Lap Number</source>
        <translation>Numero giro</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Init Time</source>
        <translation>Tempo iniziale</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Prova</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuovo</translation>
    </message>
    <message>
        <source>Modify Start</source>
        <translation>Modifica partenza</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Stampa</translation>
    </message>
    <message>
        <source>Modify Time</source>
        <translation>Modifica tempo</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Esporta Excel</translation>
    </message>
    <message>
        <source>Delete last Ev.</source>
        <translation>Canc. ultimo ev.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Pause Time</source>
        <translation>Pausa tempo</translation>
    </message>
    <message>
        <source>Duplicate Event</source>
        <translation>Duplica evento</translation>
    </message>
    <message>
        <source>ALT + ENTER to continue</source>
        <translation>ALT + INVIO per continuare</translation>
    </message>
    <message>
        <source>Hippodrome Sequences</source>
        <translation>Sequenze ippodromo</translation>
    </message>
    <message>
        <source>START TIME: </source>
        <translation>ORA START: </translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Errore nell&apos;inserimento del tempo</translation>
    </message>
    <message>
        <source>Error in inserting number</source>
        <translation>Errore nell&apos;inserimento del numero</translation>
    </message>
</context>
<context>
    <name>PrgSimpleStopwatchForm.ui</name>
    <message>
        <source>Lap</source>
        <translation>Giro</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Lap Time</source>
        <translation>Tempo giro</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Distacco</translation>
    </message>
    <message>
        <source>Nr</source>
        <comment>Number</comment>
        <translation>N.</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocità</translation>
    </message>
    <message>
        <source>Lap Sp.</source>
        <translation>Vel. giro</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Prova</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>GIRO</translation>
    </message>
</context>
<context>
    <name>PrgSingleStart</name>
    <message>
        <source>Start</source>
        <translation>Partenza</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Pettorale</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoria</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Intermedio</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Giro</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>Arrival</source>
        <translation>Arrivo</translation>
    </message>
    <message>
        <source>Edit events</source>
        <translation>Modifica eventi</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Cronometraggio</translation>
    </message>
    <message>
        <source>Run %1</source>
        <translation>Manche %1</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Giorni</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Permanenza</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Semaforo</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>Classifica</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
</context>
<context>
    <name>PrgSwimming</name>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Lap</translation>
    </message>
    <message>
        <source>Lap Numer</source>
        <translation>Num. giro</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tmp.</translation>
    </message>
    <message>
        <source>Flag</source>
        <translation>Flag</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Mn.</translation>
    </message>
    <message>
        <source>Rk</source>
        <comment>Rank</comment>
        <translation>Cl</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Gara</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>LAP</translation>
    </message>
    <message>
        <source>Annul Race</source>
        <translation>Ann. gara</translation>
    </message>
    <message>
        <source>Select the printout mode</source>
        <translation>Selezionare la modalità di stampa</translation>
    </message>
    <message>
        <source>Print all races?</source>
        <translation>Stampare tutte le gare?</translation>
    </message>
    <message>
        <source>Change Rearm T.</source>
        <translation>Cambia T.riarm</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annul.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>Races List</source>
        <translation>Lista gare</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Mod.</translation>
    </message>
</context>
<context>
    <name>PrgSwimmingForm.ui</name>
    <message>
        <source>Qualifications</source>
        <translation>Qualificazioni</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>Ottavi</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>Quarti</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>Semifinali</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>Finali</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Crawl</source>
        <translation>Stile libero</translation>
    </message>
    <message>
        <source>Frog</source>
        <translation>Rana</translation>
    </message>
    <message>
        <source>Backstroke</source>
        <translation>Dorso</translation>
    </message>
    <message>
        <source>Butterfly</source>
        <translation>Farfalla</translation>
    </message>
    <message>
        <source>Dolphin</source>
        <translation>Delfino</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>Misto</translation>
    </message>
    <message>
        <source>Men</source>
        <translation>Uomini</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>Donne</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stile</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ev.</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Bat.</translation>
    </message>
    <message>
        <source>Rearm [s]</source>
        <translation>Riarm [s]</translation>
    </message>
    <message>
        <source>Distance[m]</source>
        <translation>Distanza[m]</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Gara</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>LAP</translation>
    </message>
    <message>
        <source>LANE</source>
        <translation>CORS</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>TMP.</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>DIR</translation>
    </message>
    <message>
        <source>Time List</source>
        <translation>Tempi</translation>
    </message>
    <message>
        <source>Time Sequence</source>
        <translation>Sequenza T.</translation>
    </message>
    <message>
        <source>Missing List</source>
        <translation>Lista manc.</translation>
    </message>
</context>
<context>
    <name>PrgTrainingLight</name>
    <message>
        <source>Training light</source>
        <translation>Luce di allenamento</translation>
    </message>
    <message>
        <source>Missed gate</source>
        <translation>Porta mancata</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Pettorale</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Giro</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocità</translation>
    </message>
</context>
<context>
    <name>PrgVintageCarsTraining</name>
    <message>
        <source>Vintage cars training</source>
        <translation>Allenamento auto d&apos;epoca</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Pett.</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Man.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Lap time</source>
        <translation>T. giro</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Prova</translation>
    </message>
    <message>
        <source>Ref.</source>
        <translation>Rif.</translation>
    </message>
    <message>
        <source>Avg dev.</source>
        <translation>Scost. medio</translation>
    </message>
    <message>
        <source>Sum dev.</source>
        <translation>Somma scost.</translation>
    </message>
    <message>
        <source>Trials</source>
        <translation>Prove</translation>
    </message>
    <message>
        <source>Tubes</source>
        <translation>Tubi</translation>
    </message>
    <message>
        <source>Edit tubes</source>
        <translation>Modifica tubi</translation>
    </message>
    <message>
        <source>Stretch %1: the time is not valid</source>
        <translation>Tratto %1: il tempo non è valido</translation>
    </message>
    <message>
        <source>The tube sequence is not valid</source>
        <translation>La sequenza dei tubi non è valida</translation>
    </message>
    <message>
        <source>Tube sequence saved</source>
        <translation>Sequenza tubi salvata</translation>
    </message>
    <message>
        <source>Tube sequence</source>
        <translation>Sequenza tubi</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Da</translation>
    </message>
    <message>
        <source>To</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Riferimento</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Print all</source>
        <translation>Stampa tutto</translation>
    </message>
</context>
<context>
    <name>PrinterSettings</name>
    <message>
        <source>Printer Settings</source>
        <translation>Impostazioni stampante</translation>
    </message>
</context>
<context>
    <name>Printout</name>
    <message>
        <source>Printout</source>
        <translation>Stampa</translation>
    </message>
</context>
<context>
    <name>PrintoutEventsList</name>
    <message>
        <source>No events</source>
        <translation>Nessun evento</translation>
    </message>
</context>
<context>
    <name>PrintoutLimits</name>
    <message>
        <source>Print</source>
        <translation>Stampa</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Esporta Excel</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Cerca #</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>Errore nell&apos;inserimento della manche</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>File Excel esportato</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Errore nell&apos;esportazione del file Excel</translation>
    </message>
    <message>
        <source>Insert the row number</source>
        <translation>Inserire il numero di riga</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>From Time</source>
        <translation>Da ora</translation>
    </message>
    <message>
        <source>From Date</source>
        <translation>Da data</translation>
    </message>
    <message>
        <source>To Time</source>
        <translation>A ora</translation>
    </message>
    <message>
        <source>To Date</source>
        <translation>A data</translation>
    </message>
    <message>
        <source>Last # events</source>
        <translation>Ultimi # eventi</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>GIRO</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Eventi</translation>
    </message>
    <message>
        <source>Annulled</source>
        <translation>Annullati</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Saltati</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Pett.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Indicatori</translation>
    </message>
</context>
<context>
    <name>ProtocolType</name>
    <message>
        <source>Protocol Type</source>
        <translation>Tipo di protocollo</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Conferma</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Ranking</source>
        <translation type="vanished">Classifica</translation>
    </message>
</context>
<context>
    <name>Qiv2NetConfiguration</name>
    <message>
        <source>Send</source>
        <translation>Invia</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Attivo</translation>
    </message>
    <message>
        <source>Send Events</source>
        <translation>Invia eventi</translation>
    </message>
    <message>
        <source>Send Athletes</source>
        <translation>Invia atleti</translation>
    </message>
    <message>
        <source>Send Starting Lists</source>
        <translation>Invia liste di partenza</translation>
    </message>
    <message>
        <source>Send Groups</source>
        <translation>Invia gruppi</translation>
    </message>
    <message>
        <source>Send Displayboards</source>
        <translation>Invia tabelloni</translation>
    </message>
    <message>
        <source>Send Configuration</source>
        <translation>Invia configurazione</translation>
    </message>
    <message>
        <source>Print Data From Net</source>
        <translation>Stampa dati dalla rete</translation>
    </message>
    <message>
        <source>Configuration From Net</source>
        <translation>Configurazione dalla rete</translation>
    </message>
    <message>
        <source>Displayboards From Net</source>
        <translation>Tabelloni dalla rete</translation>
    </message>
    <message>
        <source>Synched</source>
        <translation>Sincronizzato</translation>
    </message>
    <message>
        <source>SN Master</source>
        <translation>SN master</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connesso</translation>
    </message>
    <message>
        <source>End Point</source>
        <translation>Endpoint</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Byte</translation>
    </message>
</context>
<context>
    <name>RaceConfigSwimming</name>
    <message>
        <source>Confirm</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source># Impulses</source>
        <translation># Impulsi</translation>
    </message>
    <message>
        <source>Laps</source>
        <translation>Giri</translation>
    </message>
    <message>
        <source>Error in inserting value in %1</source>
        <translation>Errore inserim. valore in %1</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Num</translation>
    </message>
</context>
<context>
    <name>RaceConfigSwimmingForm.ui</name>
    <message>
        <source>Laps</source>
        <translation>Giri</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Gara</translation>
    </message>
    <message>
        <source>Distance[m]</source>
        <translation>Distanza[m]</translation>
    </message>
    <message>
        <source>Rearm [s]</source>
        <translation>Riarm [s]</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Bat.</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ev.</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stile</translation>
    </message>
    <message>
        <source>Lane</source>
        <translation>Cors</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Num</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Applica</translation>
    </message>
</context>
<context>
    <name>RaceConfiguration</name>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>INSERT THE RACE DATA</source>
        <translation>INSERIRE I DATI DELLA GARA</translation>
    </message>
</context>
<context>
    <name>RaceData</name>
    <message>
        <source>Confirm</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programma</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <source>Race name</source>
        <translation>Nome gara</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
</context>
<context>
    <name>RaceList</name>
    <message>
        <source>Recall</source>
        <translation>Richiama</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Delete the race %1</source>
        <translation>Eliminare la gara %1</translation>
    </message>
    <message>
        <source>Race name</source>
        <translation>Nome gara</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programma</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>No races</source>
        <translation>Nessuna gara</translation>
    </message>
</context>
<context>
    <name>Rank, Lane</name>
    <message>
        <source>R   L%3.1u</source>
        <translation>P   C%3.1u</translation>
    </message>
</context>
<context>
    <name>Rank, Number</name>
    <message>
        <source>R   N%3.1u</source>
        <translation>P   N%3.1u</translation>
    </message>
</context>
<context>
    <name>Ranking</name>
    <message>
        <source>Hide online</source>
        <translation>Nascondi online</translation>
    </message>
    <message>
        <source>Online ranking</source>
        <translation>Classifica online</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Stampa</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Esporta Excel</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Pos.</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Pett.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Net time</source>
        <translation>Tempo netto</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Distacco</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Nessun risultato</translation>
    </message>
    <message>
        <source>PDF saved: %1</source>
        <translation>PDF salvato: %1</translation>
    </message>
    <message>
        <source>Error to save the PDF file</source>
        <translation>Errore nel salvataggio del file PDF</translation>
    </message>
</context>
<context>
    <name>RawEventsBoxForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>Pett.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Logical</source>
        <translation>Logico</translation>
    </message>
    <message>
        <source>Physical</source>
        <translation>Fisico</translation>
    </message>
    <message>
        <source>Net Time</source>
        <translation>Tempo netto</translation>
    </message>
</context>
<context>
    <name>ReferenceData</name>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Tube</source>
        <translation>Tubo</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Errore nell&apos;inserimento del tempo</translation>
    </message>
    <message>
        <source>Error in inserting number</source>
        <translation>Errore nell&apos;inserimento del numero</translation>
    </message>
    <message>
        <source>No reference data: F1 adds a sector</source>
        <translation>Nessun dato di riferimento: F1 aggiunge un settore</translation>
    </message>
</context>
<context>
    <name>ReferenceDataForm.ui</name>
    <message>
        <source>From</source>
        <translation>Da</translation>
    </message>
    <message>
        <source>To</source>
        <translation>A</translation>
    </message>
    <message>
        <source>- SEC</source>
        <translation>- SEC</translation>
    </message>
    <message>
        <source>SECTOR TIME</source>
        <translation>TEMPO SETTORE</translation>
    </message>
    <message>
        <source>+ SEC</source>
        <translation>+ SEC</translation>
    </message>
</context>
<context>
    <name>RowDel</name>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
</context>
<context>
    <name>SemaSequence</name>
    <message>
        <source>Off</source>
        <translation>Spento</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rosso</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Giallo</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Yellow Pixel</source>
        <translation>Pixel giallo</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Silenzio</translation>
    </message>
    <message>
        <source>Bip</source>
        <translation>Bip</translation>
    </message>
    <message>
        <source>Boop</source>
        <translation>Bup</translation>
    </message>
    <message>
        <source>Long Bip</source>
        <translation>Bip lungo</translation>
    </message>
    <message>
        <source>Long Boop</source>
        <translation>Bup lungo</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Falsa partenza</translation>
    </message>
    <message>
        <source>No False</source>
        <translation>Nessuna falsa partenza</translation>
    </message>
    <message>
        <source>Alpine ski</source>
        <translation>Sci alpino</translation>
    </message>
    <message>
        <source>Nordik ski</source>
        <translation>Sci nordico</translation>
    </message>
    <message>
        <source>Rally</source>
        <translation>Rally</translation>
    </message>
    <message>
        <source>Shakedown</source>
        <translation>Shakedown</translation>
    </message>
    <message>
        <source>Up hill no Countdown</source>
        <translation>Salita senza conto alla rovescia</translation>
    </message>
    <message>
        <source>Up hill Countdown</source>
        <translation>Salita con conto alla rovescia</translation>
    </message>
    <message>
        <source>Copy from</source>
        <translation>Copia da</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Export File</source>
        <translation>Esporta file</translation>
    </message>
    <message>
        <source>Add step</source>
        <translation>Aggiungi passo</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Copy sequence from</source>
        <translation>Copia sequenza da</translation>
    </message>
    <message>
        <source>Reset this sequence to default</source>
        <translation>Ripristina questa sequenza ai valori predefiniti</translation>
    </message>
    <message>
        <source>Export file done</source>
        <translation>File esportato</translation>
    </message>
    <message>
        <source>Error to export file</source>
        <translation>Errore durante l&apos;esportazione del file</translation>
    </message>
    <message>
        <source>Signal Lights</source>
        <translation>Semafori</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Secondi</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Semaforo</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Tono</translation>
    </message>
    <message>
        <source>False start</source>
        <translation>Falsa partenza</translation>
    </message>
</context>
<context>
    <name>SemaSettings</name>
    <message>
        <source>Signal Lights</source>
        <translation>Semafori</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuale</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Auto Start</source>
        <translation>Partenza automatica</translation>
    </message>
    <message>
        <source>Alpine ski</source>
        <translation>Sci alpino</translation>
    </message>
    <message>
        <source>Nordik ski</source>
        <translation>Sci nordico</translation>
    </message>
    <message>
        <source>Rally</source>
        <translation>Rally</translation>
    </message>
    <message>
        <source>Shakedown</source>
        <translation>Shakedown</translation>
    </message>
    <message>
        <source>Up hill no Countdown</source>
        <translation>Salita senza conto alla rovescia</translation>
    </message>
    <message>
        <source>Up hill Countdown</source>
        <translation>Salita con conto alla rovescia</translation>
    </message>
    <message>
        <source>Personal 1</source>
        <translation>Personalizzata 1</translation>
    </message>
    <message>
        <source>Personal 2</source>
        <translation>Personalizzata 2</translation>
    </message>
    <message>
        <source>Personal 3</source>
        <translation>Personalizzata 3</translation>
    </message>
    <message>
        <source>All off</source>
        <translation>Tutto spento</translation>
    </message>
    <message>
        <source>Only red</source>
        <translation>Solo rosso</translation>
    </message>
    <message>
        <source>Blinking red</source>
        <translation>Rosso lampeggiante</translation>
    </message>
    <message>
        <source>All on</source>
        <translation>Tutto acceso</translation>
    </message>
    <message>
        <source>No displayboard</source>
        <translation>Nessun tabellone</translation>
    </message>
    <message>
        <source>2 Pannero</source>
        <translation>2 Pannero</translation>
    </message>
    <message>
        <source>4 Pannero</source>
        <translation>4 Pannero</translation>
    </message>
    <message>
        <source>Pelora</source>
        <translation>Pelora</translation>
    </message>
    <message>
        <source>Pelora LED</source>
        <translation>Pelora LED</translation>
    </message>
    <message>
        <source>Active Sequence</source>
        <translation>Sequenza attiva</translation>
    </message>
    <message>
        <source>Sequence mode</source>
        <translation>Modalità sequenza</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>Sequenza</translation>
    </message>
    <message>
        <source>Advise false start</source>
        <translation>Segnala falsa partenza</translation>
    </message>
    <message>
        <source>Auto create start</source>
        <translation>Crea partenza automaticamente</translation>
    </message>
    <message>
        <source>Skip event if light is off</source>
        <translation>Salta evento se il semaforo è spento</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Ora di partenza</translation>
    </message>
    <message>
        <source>Start Date</source>
        <translation>Data di partenza</translation>
    </message>
    <message>
        <source>Repetition Time</source>
        <translation>Tempo di ripetizione</translation>
    </message>
    <message>
        <source>Restart with next minute</source>
        <translation>Riavvia al minuto successivo</translation>
    </message>
    <message>
        <source>Restart with next full minute after a pause</source>
        <translation>Dopo una pausa, riavvia al minuto intero successivo</translation>
    </message>
    <message>
        <source>Internal sound</source>
        <translation>Suono interno</translation>
    </message>
    <message>
        <source>Visual. with disabled sequence</source>
        <translation>Visual. con sequenza disattivata</translation>
    </message>
    <message>
        <source>Displayboard type</source>
        <translation>Tipo di tabellone</translation>
    </message>
    <message>
        <source>False start from(0=disabled): -</source>
        <translation>Falsa partenza da (0=disattivato): -</translation>
    </message>
    <message>
        <source>False start to(0=disabled): +</source>
        <translation>Falsa partenza fino a (0=disattivato): +</translation>
    </message>
    <message>
        <source>Logic Channel for Track 1</source>
        <translation>Canale logico per la pista 1</translation>
    </message>
    <message>
        <source>Logic Channel for Track 2</source>
        <translation>Canale logico per la pista 2</translation>
    </message>
</context>
<context>
    <name>Serialout</name>
    <message>
        <source>Serialout</source>
        <translation>Uscita seriale</translation>
    </message>
</context>
<context>
    <name>SessionConfigSwimming</name>
    <message>
        <source>Confirm</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source>Lap length</source>
        <translation>Lung. giro</translation>
    </message>
    <message>
        <source>Pool length</source>
        <translation>Lung. vasca</translation>
    </message>
</context>
<context>
    <name>SessionConfigSwimmingForm.ui</name>
    <message>
        <source>Pool length</source>
        <translation>Lung. vasca</translation>
    </message>
    <message>
        <source>Lane</source>
        <translation>Cors</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Use bibs</source>
        <translation>Pettor.</translation>
    </message>
    <message>
        <source>Print headers</source>
        <translation>Stampa test.</translation>
    </message>
    <message>
        <source>Use Lane 0/9</source>
        <translation>Corsie 0/9</translation>
    </message>
    <message>
        <source>Right To Left</source>
        <translation>Destra→sin.</translation>
    </message>
    <message>
        <source>Bottom to up</source>
        <translation>Basso→alto</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Applica</translation>
    </message>
</context>
<context>
    <name>SettingsDualTimer</name>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Totale</translation>
    </message>
    <message>
        <source>Different rank</source>
        <translation>Posizione diversa</translation>
    </message>
    <message>
        <source>Same rank</source>
        <translation>Stessa posizione</translation>
    </message>
    <message>
        <source>Same rank contiguous</source>
        <translation>Stessa posizione, consecutiva</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Impostazioni generali</translation>
    </message>
    <message>
        <source>Display mode</source>
        <translation>Modalità display</translation>
    </message>
    <message>
        <source>LAP holdoff time[s]</source>
        <translation>Tempo di blocco LAP [s]</translation>
    </message>
    <message>
        <source>Number of events (Lap&gt;&gt;Stop)</source>
        <translation>Num. eventi (Giro&gt;&gt;Stop)</translation>
    </message>
    <message>
        <source>Set the Number of events (Lap &gt;&gt; Stop)</source>
        <translation>Imposta il numero di eventi (Giro &gt;&gt; Stop)</translation>
    </message>
    <message>
        <source>Color on Left</source>
        <translation>Colore a sinistra</translation>
    </message>
    <message>
        <source>Color on Left on Displayboard</source>
        <translation>Colore a sinistra sul tabellone</translation>
    </message>
    <message>
        <source>Discard half turn</source>
        <translation>Scarta mezzo giro</translation>
    </message>
    <message>
        <source>Reverse Initial Direction</source>
        <translation>Inverti direzione iniziale</translation>
    </message>
    <message>
        <source>Invert Track After Start</source>
        <translation>Inverti pista dopo la partenza</translation>
    </message>
    <message>
        <source>Break line after event</source>
        <translation>A capo dopo evento</translation>
    </message>
    <message>
        <source>Set automatically LCK after every event</source>
        <translation>Imposta automaticamente LCK dopo ogni evento</translation>
    </message>
    <message>
        <source>Use Phase Bracket</source>
        <translation>Usa tabellone eliminatorio</translation>
    </message>
    <message>
        <source>Ranking by Challenges</source>
        <translation>Classifica per sfide</translation>
    </message>
    <message>
        <source>Print Time of Day</source>
        <translation>Stampa ora del giorno</translation>
    </message>
    <message>
        <source>Print all net times at stop</source>
        <translation>Stampa tutti i tempi netti allo stop</translation>
    </message>
    <message>
        <source>Use bib number in flag</source>
        <translation>Usa pettorale nella bandiera</translation>
    </message>
    <message>
        <source>Ranking N best run</source>
        <translation>Classifica N migliori manche</translation>
    </message>
    <message>
        <source>Set the number of run for best time</source>
        <translation>Imposta il numero di manche per il miglior tempo</translation>
    </message>
    <message>
        <source>Tie mode</source>
        <translation>Modalità ex aequo</translation>
    </message>
    <message>
        <source>Set the visualization mode when have same time</source>
        <translation>Imposta la modalità di visualizzazione a parità di tempo</translation>
    </message>
    <message>
        <source>Display Locked menu</source>
        <translation>Visualizza menu bloccati</translation>
    </message>
    <message>
        <source>Display locked event windows after opening the line</source>
        <translation>Visualizza finestre eventi bloccati dopo l&apos;apertura della linea</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Errore nell&apos;inserimento del tempo</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>Errore nell&apos;inserimento della data</translation>
    </message>
</context>
<context>
    <name>SettingsPageForm.ui</name>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
</context>
<context>
    <name>SettingsPcOnline</name>
    <message>
        <source>General Settings</source>
        <translation>Impostazioni generali</translation>
    </message>
    <message>
        <source>Holdoff Time T.[ms]</source>
        <translation>Tempo blocco tubi [ms]</translation>
    </message>
    <message>
        <source>Holdoff time of tube event</source>
        <translation>Tempo di blocco degli eventi dei tubi</translation>
    </message>
    <message>
        <source>Holdoff Time M.[ms]</source>
        <translation>Tempo blocco manuali [ms]</translation>
    </message>
    <message>
        <source>Holdoff time of manual event</source>
        <translation>Tempo di blocco degli eventi manuali</translation>
    </message>
    <message>
        <source>Holdoff Time Fast Tube [ms]</source>
        <translation>Tempo blocco tubo veloce [ms]</translation>
    </message>
    <message>
        <source>Holdoff time of tube event with Fast Tube enabled</source>
        <translation>Tempo di blocco degli eventi dei tubi con tubo veloce attivo</translation>
    </message>
    <message>
        <source>Max passage time [s]</source>
        <translation>Tempo max passaggio [s]</translation>
    </message>
    <message>
        <source>Confirm time [s]</source>
        <translation>Tempo di conferma [s]</translation>
    </message>
    <message>
        <source>Maximum time of the vehicle passage</source>
        <translation>Tempo massimo di passaggio del veicolo</translation>
    </message>
    <message>
        <source>Time to confirm the event</source>
        <translation>Tempo per confermare l&apos;evento</translation>
    </message>
    <message>
        <source>Time to insert number [s]</source>
        <translation>Tempo inserimento numero [s]</translation>
    </message>
    <message>
        <source>Time to insert number if doesn&apos;t exist the number (0 = disabled)</source>
        <translation>Tempo per inserire il numero se non esiste (0 = disattivato)</translation>
    </message>
    <message>
        <source>Print skipped events</source>
        <translation>Stampa eventi saltati</translation>
    </message>
    <message>
        <source>Number of events to resend</source>
        <translation>Numero di eventi da reinviare</translation>
    </message>
    <message>
        <source>(0 = All)</source>
        <translation>(0 = tutti)</translation>
    </message>
    <message>
        <source>Check events</source>
        <translation>Controlla eventi</translation>
    </message>
    <message>
        <source>Check if event already exist</source>
        <translation>Controlla se l&apos;evento esiste già</translation>
    </message>
    <message>
        <source>Send only events with number</source>
        <translation>Invia solo eventi con numero</translation>
    </message>
    <message>
        <source>Send only events with valid bib number</source>
        <translation>Invia solo eventi con pettorale valido</translation>
    </message>
    <message>
        <source>Always in edit</source>
        <translation>Sempre in modifica</translation>
    </message>
    <message>
        <source>Print time immediately</source>
        <translation>Stampa subito il tempo</translation>
    </message>
    <message>
        <source>Bibs mode</source>
        <translation>Modalità pettorali</translation>
    </message>
    <message>
        <source>Set the bib after an event</source>
        <translation>Impostazione del pettorale dopo un evento</translation>
    </message>
    <message>
        <source>Clear bib</source>
        <translation>Cancella pettorale</translation>
    </message>
    <message>
        <source>Maintain bib</source>
        <translation>Mantieni pettorale</translation>
    </message>
    <message>
        <source>Increase bib</source>
        <translation>Incrementa pettorale</translation>
    </message>
    <message>
        <source>Decrease bib</source>
        <translation>Decrementa pettorale</translation>
    </message>
    <message>
        <source>New event after change</source>
        <translation>Nuovo evento dopo modifica</translation>
    </message>
    <message>
        <source>Annull the previous event and create a new event with changes</source>
        <translation>Annullare l&apos;evento precedente e creare un nuovo evento con le modifiche</translation>
    </message>
    <message>
        <source>Time to refresh list view [s]</source>
        <translation>Tempo di aggiornamento lista [s]</translation>
    </message>
    <message>
        <source>Time to refresh list view in seconds. 0 to disable it</source>
        <translation>Tempo di aggiornamento lista in secondi. 0 per disattivarlo</translation>
    </message>
    <message>
        <source>Display Locked menu</source>
        <translation>Visualizza menu bloccati</translation>
    </message>
    <message>
        <source>Display locked event windows after opening the line</source>
        <translation>Visualizza finestre eventi bloccati dopo l&apos;apertura della linea</translation>
    </message>
</context>
<context>
    <name>SettingsPenaltyShowJumping</name>
    <message>
        <source>Start time</source>
        <translation>Ora di partenza</translation>
    </message>
    <message>
        <source>Max time</source>
        <translation>Tempo massimo</translation>
    </message>
    <message>
        <source>Time limit</source>
        <translation>Tempo limite</translation>
    </message>
    <message>
        <source>Coefficient Max Time</source>
        <translation>Coefficiente tempo massimo</translation>
    </message>
    <message>
        <source>Seconds for Point</source>
        <translation>Secondi per punto</translation>
    </message>
    <message>
        <source>Settings Phase 1</source>
        <translation>Impostazioni fase 1</translation>
    </message>
    <message>
        <source>Settings Phase 2</source>
        <translation>Impostazioni fase 2</translation>
    </message>
    <message>
        <source>Settings Single Phase</source>
        <translation>Impostazioni fase singola</translation>
    </message>
    <message>
        <source>Max time F1 must be lower than Max time F1+F2!</source>
        <translation>Il tempo max F1 deve essere inferiore al tempo max F1+F2!</translation>
    </message>
    <message>
        <source>Max time F1+F2 must be greater than Max time F1!</source>
        <translation>Il tempo max F1+F2 deve essere superiore al tempo max F1!</translation>
    </message>
    <message>
        <source>Print changed events</source>
        <translation>Stampa eventi modificati</translation>
    </message>
    <message>
        <source>Send changed events</source>
        <translation>Invia eventi modificati</translation>
    </message>
</context>
<context>
    <name>SettingsPhasesShowJumping</name>
    <message>
        <source>Phases Settings</source>
        <translation>Impostazioni fasi</translation>
    </message>
    <message>
        <source>Track configuration</source>
        <translation>Configurazione pista</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>AUX / RADIO LAP 1</source>
        <translation>AUX / RADIO LAP 1</translation>
    </message>
    <message>
        <source>RADIO LAP 2</source>
        <translation>RADIO LAP 2</translation>
    </message>
    <message>
        <source>Concourse</source>
        <translation>Tipo di gara</translation>
    </message>
    <message>
        <source>Set the Concourse type</source>
        <translation>Imposta il tipo di gara</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Singola</translation>
    </message>
    <message>
        <source>2, single score</source>
        <translation>2, punteggio unico</translation>
    </message>
    <message>
        <source>2, two scores</source>
        <translation>2, due punteggi</translation>
    </message>
    <message>
        <source>Consecutive Barrage</source>
        <translation>Barrage consecutivo</translation>
    </message>
    <message>
        <source>Race to point</source>
        <translation>Gara a punti</translation>
    </message>
    <message>
        <source>Race to point (take delet.)</source>
        <translation>Gara a punti (con cancellati)</translation>
    </message>
    <message>
        <source>FISE Table first phase</source>
        <translation>Tabella FISE prima fase</translation>
    </message>
    <message>
        <source>FISE Table</source>
        <translation>Tabella FISE</translation>
    </message>
    <message>
        <source>Set the FISE Table for first phase</source>
        <translation>Imposta la tabella FISE per la prima fase</translation>
    </message>
    <message>
        <source>Set the FISE Table</source>
        <translation>Imposta la tabella FISE</translation>
    </message>
    <message>
        <source>FISE Table second phase</source>
        <translation>Tabella FISE seconda fase</translation>
    </message>
    <message>
        <source>Set the FISE Table for second phase</source>
        <translation>Imposta la tabella FISE per la seconda fase</translation>
    </message>
    <message>
        <source>End of first phase</source>
        <translation>Fine della prima fase</translation>
    </message>
    <message>
        <source>Start of second phase</source>
        <translation>Inizio della seconda fase</translation>
    </message>
    <message>
        <source>End of trial</source>
        <translation>Fine della prova</translation>
    </message>
</context>
<context>
    <name>SettingsShowJumping</name>
    <message>
        <source>General Settings</source>
        <translation>Impostazioni generali</translation>
    </message>
    <message>
        <source>Delay RadioB Event [1/10s]</source>
        <translation>Ritardo evento radio [1/10s]</translation>
    </message>
    <message>
        <source>Add previous run</source>
        <translation>Somma manche precedente</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Time &amp; pen. at the begin</source>
        <translation>Tempo e pen. all&apos;inizio</translation>
    </message>
    <message>
        <source>Time &amp; pen. at the end</source>
        <translation>Tempo e pen. alla fine</translation>
    </message>
    <message>
        <source>Only penalties at the begin</source>
        <translation>Solo penalità all&apos;inizio</translation>
    </message>
    <message>
        <source>Only penalties at the end</source>
        <translation>Solo penalità alla fine</translation>
    </message>
    <message>
        <source>Only time at the begin</source>
        <translation>Solo tempo all&apos;inizio</translation>
    </message>
    <message>
        <source>Only time at the end</source>
        <translation>Solo tempo alla fine</translation>
    </message>
    <message>
        <source>Take delay after countdown</source>
        <translation>Conta ritardo dopo countdown</translation>
    </message>
    <message>
        <source>Ranking based on</source>
        <translation>Classifica in base a</translation>
    </message>
    <message>
        <source>Second phase</source>
        <translation>Seconda fase</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Totale</translation>
    </message>
    <message>
        <source>First phase</source>
        <translation>Prima fase</translation>
    </message>
    <message>
        <source>Point 2nd/Time 1st phase</source>
        <translation>Punti 2ª/Tempo 1ª fase</translation>
    </message>
    <message>
        <source>Optimal time one side</source>
        <translation>Tempo ottimale un lato</translation>
    </message>
    <message>
        <source>Optimal time two sides</source>
        <translation>Tempo ottimale due lati</translation>
    </message>
    <message>
        <source>Delete after first phase</source>
        <translation>Elimina dopo la fase 1</translation>
    </message>
    <message>
        <source>Countdown on displayboard</source>
        <translation>Countdown sul tabellone</translation>
    </message>
    <message>
        <source>Visualize countdown on displayboard</source>
        <translation>Visualizza countdown sul tabellone</translation>
    </message>
    <message>
        <source>Print Time of Day</source>
        <translation>Stampa ora del giorno</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Allarme</translation>
    </message>
    <message>
        <source>Auto lines block</source>
        <translation>Blocco auto linee</translation>
    </message>
    <message>
        <source>Auto lines block after every event</source>
        <translation>Blocco auto linee dopo ogni evento</translation>
    </message>
    <message>
        <source>Take penalty for 2nd phase</source>
        <translation>Riporta penalità nella 2ª fase</translation>
    </message>
    <message>
        <source>Penalty Ranking</source>
        <translation>Classifica penalità</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Crescente</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Decrescente</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank</source>
        <translation>Pari penalità - pari posizione</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank
(First phase)</source>
        <translation>Pari penalità - pari posizione
(Prima fase)</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank for first phase</source>
        <translation>Pari penalità - pari posizione nella prima fase</translation>
    </message>
    <message>
        <source>Time display mode</source>
        <translation>Modalità visualizzazione tempo</translation>
    </message>
    <message>
        <source>Set the time display mode</source>
        <translation>Imposta la modalità di visualizzazione del tempo</translation>
    </message>
    <message>
        <source>Start without countdown</source>
        <translation>Partenza senza countdown</translation>
    </message>
    <message>
        <source>Add penalty &apos;C&apos; Table</source>
        <translation>Aggiungi penalità &apos;C&apos; Table</translation>
    </message>
    <message>
        <source>Set how to add penalty &apos;C&apos; Table</source>
        <translation>Imposta come aggiungere la penalità &apos;C&apos; Table</translation>
    </message>
    <message>
        <source>At the end</source>
        <translation>Alla fine</translation>
    </message>
    <message>
        <source>Immediately</source>
        <translation>Immediatamente</translation>
    </message>
    <message>
        <source>Immediately as T.C.</source>
        <translation>Immediatamente come T.C.</translation>
    </message>
    <message>
        <source>Penalty from Tolmar</source>
        <translation>Penalità da Tolmar</translation>
    </message>
    <message>
        <source>Point accuracy</source>
        <translation>Precisione punti</translation>
    </message>
    <message>
        <source>Set the precision of points</source>
        <translation>Imposta la precisione dei punti</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Decimals</source>
        <translation>Decimali</translation>
    </message>
    <message>
        <source>Hundreds</source>
        <translation>Centesimi</translation>
    </message>
    <message>
        <source>Thousandth</source>
        <translation>Millesimi</translation>
    </message>
    <message>
        <source>Max athlete in rank</source>
        <translation>Max atleti in classifica</translation>
    </message>
    <message>
        <source>Ranking enabled</source>
        <translation>Classifica attivata</translation>
    </message>
    <message>
        <source>Set real time ranking enabled</source>
        <translation>Attiva classifica in tempo reale</translation>
    </message>
    <message>
        <source>Optimal Time [s]</source>
        <translation>Tempo ottimale [s]</translation>
    </message>
    <message>
        <source>Set Optimal Time</source>
        <translation>Imposta tempo ottimale</translation>
    </message>
    <message>
        <source>Tie mode</source>
        <translation>Modalità ex aequo</translation>
    </message>
    <message>
        <source>Set the visualization mode when have same time</source>
        <translation>Imposta la modalità di visualizzazione a parità di tempo</translation>
    </message>
    <message>
        <source>Different rank</source>
        <translation>Posizione diversa</translation>
    </message>
    <message>
        <source>Same rank</source>
        <translation>Stessa posizione</translation>
    </message>
    <message>
        <source>Same rank contiguous</source>
        <translation>Stessa posizione, consecutiva</translation>
    </message>
</context>
<context>
    <name>SettingsSimpleStopwatch</name>
    <message>
        <source>General Settings</source>
        <translation>Impostazioni generali</translation>
    </message>
    <message>
        <source>Display Locked menu</source>
        <translation>Visualizza menu bloccati</translation>
    </message>
    <message>
        <source>Display locked event windows after opening the line</source>
        <translation>Visualizza finestre eventi bloccati dopo l&apos;apertura della linea</translation>
    </message>
    <message>
        <source>Print only split time</source>
        <translation>Stampa solo tempo parziale</translation>
    </message>
    <message>
        <source>New race after first STOP</source>
        <translation>Nuova gara dopo il primo STOP</translation>
    </message>
    <message>
        <source>Print Time Of Day</source>
        <translation>Stampa ora del giorno</translation>
    </message>
    <message>
        <source>New race after STOP</source>
        <translation>Nuova gara dopo STOP</translation>
    </message>
    <message>
        <source>LAP holdoff time [s]</source>
        <translation>Tempo di blocco GIRO [s]</translation>
    </message>
    <message>
        <source>Stop impulses after arrival</source>
        <translation>Impulsi di stop dopo l&apos;arrivo</translation>
    </message>
    <message>
        <source>Stop impulses after arrival number</source>
        <translation>Impulsi di stop dopo l&apos;arrivo numero</translation>
    </message>
    <message>
        <source>START like STOP event</source>
        <translation>START come evento STOP</translation>
    </message>
    <message>
        <source>Print START time</source>
        <translation>Stampa tempo START</translation>
    </message>
    <message>
        <source>Groups gap [s]</source>
        <translation>Distacco gruppi [s]</translation>
    </message>
    <message>
        <source>Print times at new race</source>
        <translation>Stampa tempi a nuova gara</translation>
    </message>
    <message>
        <source>Print all net times at new race</source>
        <translation>Stampa tutti i tempi netti a nuova gara</translation>
    </message>
    <message>
        <source>Always in edit</source>
        <translation>Sempre in modifica</translation>
    </message>
    <message>
        <source>Time to refresh list view [s]</source>
        <translation>Tempo di aggiornamento lista [s]</translation>
    </message>
    <message>
        <source>Time to refresh list view in seconds. 0 to disable it</source>
        <translation>Tempo di aggiornamento lista in secondi. 0 per disattivarlo</translation>
    </message>
    <message>
        <source>Tie mode</source>
        <translation>Modalità ex aequo</translation>
    </message>
    <message>
        <source>Set the visualization mode when have same time</source>
        <translation>Imposta la modalità di visualizzazione a parità di tempo</translation>
    </message>
    <message>
        <source>Different rank</source>
        <translation>Posizione diversa</translation>
    </message>
    <message>
        <source>Same rank</source>
        <translation>Stessa posizione</translation>
    </message>
    <message>
        <source>Same rank contiguous</source>
        <translation>Stessa posizione, consecutiva</translation>
    </message>
</context>
<context>
    <name>SettingsSwimming</name>
    <message>
        <source>Different rank</source>
        <translation>Posizione diversa</translation>
    </message>
    <message>
        <source>Same rank</source>
        <translation>Stessa posizione</translation>
    </message>
    <message>
        <source>Same rank contiguous</source>
        <translation>Stessa posizione, consecutiva</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Impostazioni generali</translation>
    </message>
    <message>
        <source>Special length</source>
        <translation>Lunghezza speciale</translation>
    </message>
    <message>
        <source>Special lengths</source>
        <translation>Lunghezze speciali</translation>
    </message>
    <message>
        <source>Print Time of Day</source>
        <translation>Stampa ora del giorno</translation>
    </message>
    <message>
        <source>Print skipped times</source>
        <translation>Stampa tempi saltati</translation>
    </message>
    <message>
        <source>Print manual times</source>
        <translation>Stampa tempi manuali</translation>
    </message>
    <message>
        <source>Print times difference</source>
        <translation>Stampa differenza tempi</translation>
    </message>
    <message>
        <source>Complete official printout</source>
        <translation>Stampa ufficiale completa</translation>
    </message>
    <message>
        <source>Print manual times and differences in the ufficial printout</source>
        <translation>Stampa tempi manuali e differenze nella stampa ufficiale</translation>
    </message>
    <message>
        <source>Advise difference [1/10s]</source>
        <translation>Avviso differenza [1/10s]</translation>
    </message>
    <message>
        <source>0 to disable it</source>
        <translation>0 per disattivarlo</translation>
    </message>
    <message>
        <source>Manual Impulse after [s]</source>
        <translation>Impulso manuale dopo [s]</translation>
    </message>
    <message>
        <source>Manual Impulse after seconds</source>
        <translation>Impulso manuale dopo secondi</translation>
    </message>
    <message>
        <source>Touchpad Impulse after [s]</source>
        <translation>Impulso piastra dopo [s]</translation>
    </message>
    <message>
        <source>Touchpad Impulse after seconds</source>
        <translation>Impulso piastra dopo secondi</translation>
    </message>
    <message>
        <source>Show athletes in delay on disp.</source>
        <translation>Atleti in ritardo su tabellone</translation>
    </message>
    <message>
        <source>Show athletes in delay on displayboard</source>
        <translation>Mostra atleti in ritardo sul tabellone</translation>
    </message>
    <message>
        <source>Time to refresh list view [s]</source>
        <translation>Tempo di aggiornamento lista [s]</translation>
    </message>
    <message>
        <source>Time to refresh list view in seconds. 0 to disable it</source>
        <translation>Tempo di aggiornamento lista in secondi. 0 per disattivarlo</translation>
    </message>
    <message>
        <source>Events to current race</source>
        <translation>Eventi alla gara corrente</translation>
    </message>
    <message>
        <source>Assign events only to the current race</source>
        <translation>Assegna eventi solo alla gara corrente</translation>
    </message>
    <message>
        <source>Tie mode</source>
        <translation>Modalità ex aequo</translation>
    </message>
    <message>
        <source>Set the visualization mode when have same time</source>
        <translation>Imposta la modalità di visualizzazione a parità di tempo</translation>
    </message>
    <message>
        <source>False start from - [ms]</source>
        <translation>Falsa partenza da - [ms]</translation>
    </message>
    <message>
        <source>False start</source>
        <translation>Falsa partenza</translation>
    </message>
    <message>
        <source>False start to + [ms]</source>
        <translation>Falsa partenza fino a + [ms]</translation>
    </message>
    <message>
        <source>Enable Arm Start</source>
        <translation>Abilita armamento partenza</translation>
    </message>
    <message>
        <source>Enable the digital pin to drive the start system</source>
        <translation>Abilita il pin digitale per pilotare il sistema di partenza</translation>
    </message>
    <message>
        <source>Use special length</source>
        <translation>Usa lunghezza speciale</translation>
    </message>
    <message>
        <source>Display Locked menu</source>
        <translation>Visualizza menu bloccati</translation>
    </message>
    <message>
        <source>Display locked event windows after opening the line</source>
        <translation>Visualizza finestre eventi bloccati dopo l&apos;apertura della linea</translation>
    </message>
</context>
<context>
    <name>SignalOutput</name>
    <message>
        <source>Signal sent!</source>
        <translation>Segnale inviato!</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Repetition</source>
        <translation>Ripetizione</translation>
    </message>
    <message>
        <source>Next minute</source>
        <translation>Minuto successivo</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Cancella</translation>
    </message>
</context>
<context>
    <name>SimpleStopwatchThread</name>
    <message>
        <source>Race</source>
        <translation>Gara</translation>
    </message>
    <message>
        <source>DISTANCE</source>
        <translation>DISTANZA</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Prova</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Batteria</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>LAP</translation>
    </message>
    <message>
        <source>N%-5u</source>
        <comment>Number</comment>
        <translation>N%-5u</translation>
    </message>
    <message>
        <source>SLR</source>
        <comment>Split run</comment>
        <translation>SLR</translation>
    </message>
    <message>
        <source>   T      </source>
        <comment>Time</comment>
        <translation>   T      </translation>
    </message>
    <message>
        <source>RSpe</source>
        <comment>RSpe is Radio speed</comment>
        <translation>RSpe</translation>
    </message>
    <message>
        <source>   Ts%6.6s      </source>
        <comment>Ts is Time speed</comment>
        <translation>   Ts%6.6s      </translation>
    </message>
    <message>
        <source>ASpe</source>
        <comment>ASpe is Average speed</comment>
        <translation>ASpe</translation>
    </message>
    <message>
        <source>LSpe</source>
        <comment>LSpe is lap speed</comment>
        <translation>LSpe</translation>
    </message>
</context>
<context>
    <name>SingleStartArea</name>
    <message>
        <source>Memory</source>
        <translation>Memoria</translation>
    </message>
</context>
<context>
    <name>Splash</name>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
</context>
<context>
    <name>StartSynchro</name>
    <message>
        <source>Set Synchronization</source>
        <translation>Imposta sincronizzazione</translation>
    </message>
    <message>
        <source>Modify time</source>
        <translation>Modifica ora</translation>
    </message>
    <message>
        <source>Confirm time</source>
        <translation>Conferma ora</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>GPS &amp; Time Zone</source>
        <translation>GPS e fuso orario</translation>
    </message>
</context>
<context>
    <name>StartingList</name>
    <message>
        <source>Print</source>
        <translation>Stampa</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuovo</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Inserisci</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Esporta Excel</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Elimina tutto</translation>
    </message>
    <message>
        <source>Import Excel</source>
        <translation>Importa Excel</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>Cerca pett.</translation>
    </message>
    <message>
        <source>Downl. Tavicor</source>
        <translation>Scarica Tavicor</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Cerca #</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Errore nell&apos;inserimento del tempo</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>Errore nell&apos;inserimento della data</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>Errore nell&apos;inserimento della manche</translation>
    </message>
    <message>
        <source>Delete selected item</source>
        <translation>Eliminare la voce selezionata</translation>
    </message>
    <message>
        <source>Delete all items</source>
        <translation>Eliminare tutte le voci</translation>
    </message>
    <message>
        <source>Error in inserting bib number</source>
        <translation>Errore nell&apos;inserimento del pettorale</translation>
    </message>
    <message>
        <source>This bib number already exist in the starting list</source>
        <translation>Questo pettorale è già presente nella lista di partenza</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Non trovato</translation>
    </message>
    <message>
        <source>No group</source>
        <translation>Nessun gruppo</translation>
    </message>
    <message>
        <source>All groups</source>
        <translation>Tutti i gruppi</translation>
    </message>
    <message>
        <source>Error in inserting From number</source>
        <translation>Errore nell&apos;inserimento del numero iniziale</translation>
    </message>
    <message>
        <source>Error in inserting To number</source>
        <translation>Errore nell&apos;inserimento del numero finale</translation>
    </message>
    <message>
        <source>Error in inserting Increment</source>
        <translation>Errore nell&apos;inserimento dell&apos;incremento</translation>
    </message>
    <message>
        <source>Error in inserting Interval</source>
        <translation>Errore nell&apos;inserimento dell&apos;intervallo</translation>
    </message>
    <message>
        <source>Error in inserting Start time</source>
        <translation>Errore nell&apos;inserimento dell&apos;ora di partenza</translation>
    </message>
    <message>
        <source>Error in inserting Start date</source>
        <translation>Errore nell&apos;inserimento della data di partenza</translation>
    </message>
    <message>
        <source>DONE!</source>
        <translation>FATTO!</translation>
    </message>
    <message>
        <source>Error to insert athlete in starting list</source>
        <translation>Errore nell&apos;inserimento dell&apos;atleta nella lista di partenza</translation>
    </message>
    <message>
        <source>Bibo is not available yet</source>
        <translation>Bibo non è ancora disponibile</translation>
    </message>
    <message>
        <source>Gundersen is not available yet</source>
        <translation>Gundersen non è ancora disponibile</translation>
    </message>
    <message>
        <source>Error, please select a group</source>
        <translation>Errore, selezionare un gruppo</translation>
    </message>
    <message>
        <source>Downloading starting list</source>
        <translation>Scaricamento lista di partenza</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>File Excel esportato</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Errore nell&apos;esportazione del file Excel</translation>
    </message>
    <message>
        <source>Import excel file done</source>
        <translation>File Excel importato</translation>
    </message>
    <message>
        <source>Error to import excel file</source>
        <translation>Errore nell&apos;importazione del file Excel</translation>
    </message>
    <message>
        <source>Export excel file is not available yet</source>
        <translation>L&apos;esportazione Excel non è ancora disponibile</translation>
    </message>
    <message>
        <source>Import excel file is not available yet</source>
        <translation>L&apos;importazione Excel non è ancora disponibile</translation>
    </message>
    <message>
        <source>Send data to network</source>
        <translation>Dati inviati alla rete</translation>
    </message>
</context>
<context>
    <name>StartingListDual</name>
    <message>
        <source>New</source>
        <translation>Nuovo</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Inserisci</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Elimina tutto</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>Cerca pett.</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Cerca #</translation>
    </message>
    <message>
        <source>Total times</source>
        <translation>Tempi totali</translation>
    </message>
    <message>
        <source>Run times</source>
        <translation>Tempi manche</translation>
    </message>
    <message>
        <source>Total T. Challenge</source>
        <translation>T. totale sfida</translation>
    </message>
    <message>
        <source>Run T. Challenge</source>
        <translation>T. manche sfida</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rosso</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blu</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>Errore nell&apos;inserimento della manche</translation>
    </message>
    <message>
        <source>Delete selected item</source>
        <translation>Eliminare la voce selezionata</translation>
    </message>
    <message>
        <source>Delete all items</source>
        <translation>Eliminare tutte le voci</translation>
    </message>
    <message>
        <source>Error in inserting bib number</source>
        <translation>Errore nell&apos;inserimento del pettorale</translation>
    </message>
    <message>
        <source>This bib number already exist in the starting list</source>
        <translation>Questo pettorale è già presente nella lista di partenza</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Non trovato</translation>
    </message>
    <message>
        <source>No group</source>
        <translation>Nessun gruppo</translation>
    </message>
    <message>
        <source>All groups</source>
        <translation>Tutti i gruppi</translation>
    </message>
    <message>
        <source>Error in inserting From number</source>
        <translation>Errore nell&apos;inserimento del numero iniziale</translation>
    </message>
    <message>
        <source>Error in inserting To number</source>
        <translation>Errore nell&apos;inserimento del numero finale</translation>
    </message>
    <message>
        <source>Error in inserting Increment</source>
        <translation>Errore nell&apos;inserimento dell&apos;incremento</translation>
    </message>
    <message>
        <source>DONE!</source>
        <translation>FATTO!</translation>
    </message>
    <message>
        <source>Error to insert athlete in starting list</source>
        <translation>Errore nell&apos;inserimento dell&apos;atleta nella lista di partenza</translation>
    </message>
    <message>
        <source>ATTENTION: some athletes have the same time</source>
        <translation>ATTENZIONE: alcuni atleti hanno lo stesso tempo</translation>
    </message>
    <message>
        <source>Send data to network</source>
        <translation>Dati inviati alla rete</translation>
    </message>
</context>
<context>
    <name>StartingListDualForm.ui</name>
    <message>
        <source>Manual</source>
        <translation>Manuale</translation>
    </message>
    <message>
        <source>Invert Tracks from Starting List</source>
        <translation>Inverti tracciati da lista di partenza</translation>
    </message>
    <message>
        <source>Invert Tracks from Ranking</source>
        <translation>Inverti tracciati da classifica</translation>
    </message>
    <message>
        <source>Invert Tracks and Ranking</source>
        <translation>Inverti tracciati e classifica</translation>
    </message>
    <message>
        <source>Extract winners</source>
        <translation>Estrai vincitori</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatico</translation>
    </message>
    <message>
        <source>FIS displayboard</source>
        <translation>Tabellone FIS</translation>
    </message>
    <message>
        <source>Qualifications</source>
        <translation>Qualificazioni</translation>
    </message>
    <message>
        <source>Sixteenths</source>
        <translation>Sedicesimi</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>Ottavi</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>Quarti</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>Semifinali</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>Finali</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Run number</source>
        <translation>Numero manche</translation>
    </message>
    <message>
        <source>Search Bib...</source>
        <translation>Cerca pettorale...</translation>
    </message>
    <message>
        <source>Search #...</source>
        <translation>Cerca #...</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtri</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Pett.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modalità</translation>
    </message>
    <message>
        <source>Based on</source>
        <translation>In base a</translation>
    </message>
    <message>
        <source>Referring to</source>
        <translation>Riferito a</translation>
    </message>
    <message>
        <source>Referring to Run</source>
        <translation>Riferito a manche</translation>
    </message>
    <message>
        <source>From number</source>
        <translation>Dal numero</translation>
    </message>
    <message>
        <source>To number</source>
        <translation>Al numero</translation>
    </message>
    <message>
        <source>Number increment</source>
        <translation>Incremento</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Esegui</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>StartingListForm.ui</name>
    <message>
        <source>Manual</source>
        <translation>Manuale</translation>
    </message>
    <message>
        <source>Bibo</source>
        <translation>Bibo</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatico</translation>
    </message>
    <message>
        <source>Add time</source>
        <translation>Aggiungi tempo</translation>
    </message>
    <message>
        <source>Gundersen</source>
        <translation>Gundersen</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Prova</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Trial number</source>
        <translation>Numero prova</translation>
    </message>
    <message>
        <source>Run number</source>
        <translation>Numero manche</translation>
    </message>
    <message>
        <source>Search Bib...</source>
        <translation>Cerca pettorale...</translation>
    </message>
    <message>
        <source>Search Number...</source>
        <translation>Cerca numero...</translation>
    </message>
    <message>
        <source>Search #...</source>
        <translation>Cerca #...</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtri</translation>
    </message>
    <message>
        <source>Nr</source>
        <translation>N.</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Pett.</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numero</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Cognome</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Ora di partenza</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Data partenza</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Distacco</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modalità</translation>
    </message>
    <message>
        <source>Based on</source>
        <translation>In base a</translation>
    </message>
    <message>
        <source>Total times</source>
        <translation>Tempi totali</translation>
    </message>
    <message>
        <source>Run times</source>
        <translation>Tempi manche</translation>
    </message>
    <message>
        <source>Referring to Run</source>
        <translation>Riferito a manche</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppo</translation>
    </message>
    <message>
        <source>Invert first</source>
        <translation>Inverti primi</translation>
    </message>
    <message>
        <source>Insertion limit</source>
        <translation>Limite inserimento</translation>
    </message>
    <message>
        <source>Max Time</source>
        <translation>Tempo max</translation>
    </message>
    <message>
        <source>Add DNS</source>
        <translation>Aggiungi DNS</translation>
    </message>
    <message>
        <source>Add DNF</source>
        <translation>Aggiungi DNF</translation>
    </message>
    <message>
        <source>Add DSQ</source>
        <translation>Aggiungi DSQ</translation>
    </message>
    <message>
        <source>From number</source>
        <translation>Dal numero</translation>
    </message>
    <message>
        <source>To number</source>
        <translation>Al numero</translation>
    </message>
    <message>
        <source>Number increment</source>
        <translation>Incremento</translation>
    </message>
    <message>
        <source>Interval [s]</source>
        <translation>Intervallo [s]</translation>
    </message>
    <message>
        <source>Add Time</source>
        <translation>Aggiungi tempo</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Ora di partenza</translation>
    </message>
    <message>
        <source>Add Date</source>
        <translation>Aggiungi data</translation>
    </message>
    <message>
        <source>Start Date</source>
        <translation>Data partenza</translation>
    </message>
    <message>
        <source>Start bib (0 = keep previous)</source>
        <translation>Pett. iniziale (0 = invariato)</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Esegui</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Main lines</source>
        <translation>Linee principali</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Giro</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
</context>
<context>
    <name>StopwatchExport</name>
    <message>
        <source>Export Excel</source>
        <translation>Esporta Excel</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Errore nell&apos;esportazione del file Excel</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>File Excel esportato</translation>
    </message>
</context>
<context>
    <name>SubstituteBox</name>
    <message>
        <source>Substitute N.%1 with N.</source>
        <translation>Sostituisci N.%1 con N.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>SwimmingScreenKeys</name>
    <message>
        <source>Annul Event</source>
        <translation>Annulla ev.</translation>
    </message>
    <message>
        <source>Ann. TouchPad</source>
        <translation>Ann. piastra</translation>
    </message>
    <message>
        <source>Ann. Manual</source>
        <translation>Ann. man.</translation>
    </message>
    <message>
        <source>Assign
Backup</source>
        <translation>Asseg.
backup</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Assen.</translation>
    </message>
    <message>
        <source>Present</source>
        <translation>Presen.</translation>
    </message>
    <message>
        <source>Re-qualify</source>
        <translation>Riammetti</translation>
    </message>
    <message>
        <source>Disqualify</source>
        <translation>Squalifica</translation>
    </message>
    <message>
        <source>Abbandon</source>
        <translation>Ritiro</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Sbloc.</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Bloc</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Mod.</translation>
    </message>
    <message>
        <source>Configure
Race</source>
        <translation>Configura
gara</translation>
    </message>
    <message>
        <source>Configure
Session</source>
        <translation>Config.
sessione</translation>
    </message>
    <message>
        <source>Recover Start</source>
        <translation>Recupera via</translation>
    </message>
    <message>
        <source>Change Rearm T.</source>
        <translation>Cambia T.riarm</translation>
    </message>
    <message>
        <source>Annul Race</source>
        <translation>Ann. gara</translation>
    </message>
    <message>
        <source>Print Header</source>
        <translation>Stampa test.</translation>
    </message>
    <message>
        <source>Start armed</source>
        <translation>Via armata</translation>
    </message>
    <message>
        <source>Start not armed</source>
        <translation>Via non armata</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>Races List</source>
        <translation>Lista gare</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Stampa</translation>
    </message>
    <message>
        <source>Time
List</source>
        <translation>Lista
T.</translation>
    </message>
    <message>
        <source>Time
Seq.</source>
        <translation>Seq.
T.</translation>
    </message>
    <message>
        <source>Miss
List</source>
        <translation>Senza
T.</translation>
    </message>
    <message>
        <source>Race
+ 1</source>
        <translation>Gara
+ 1</translation>
    </message>
    <message>
        <source>Conf
Race</source>
        <translation>Conf
Gara</translation>
    </message>
    <message>
        <source>Conf
Sess</source>
        <translation>Conf
Sess</translation>
    </message>
    <message>
        <source>Race
List</source>
        <translation>Lis.
gare</translation>
    </message>
    <message>
        <source>Official</source>
        <translation>Uffic.</translation>
    </message>
    <message>
        <source>Heats</source>
        <translation>Batt.</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>Official+Lap</source>
        <translation>Uffic.+giro</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Cop.</translation>
    </message>
    <message>
        <source>Manuals</source>
        <translation>Manuali</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
</context>
<context>
    <name>SwitchItem</name>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
</context>
<context>
    <name>SynchroTimeEntry</name>
    <message>
        <source>Error in inserting time</source>
        <translation>Errore nell&apos;inserimento del tempo</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>Errore nell&apos;inserimento della data</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Modify time</source>
        <translation>Modifica ora</translation>
    </message>
    <message>
        <source>Confirm time</source>
        <translation>Conferma ora</translation>
    </message>
    <message>
        <source>START to synchronize</source>
        <translation>START per sincronizzare</translation>
    </message>
    <message>
        <source>SYNCHRONIZATION DONE!</source>
        <translation>SINCRONIZZAZIONE ESEGUITA!</translation>
    </message>
    <message>
        <source>ERROR TO SYNCHRONIZE!</source>
        <translation>ERRORE DI SINCRONIZZAZIONE!</translation>
    </message>
</context>
<context>
    <name>SystemStatus</name>
    <message>
        <source>System Status</source>
        <translation>Stato del sistema</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batteria</translation>
    </message>
    <message>
        <source>Voltage [mV]:</source>
        <translation>Tensione [mV]:</translation>
    </message>
    <message>
        <source>Current [mA]:</source>
        <translation>Corrente [mA]:</translation>
    </message>
    <message>
        <source>Charge current [mA]:</source>
        <translation>Corrente di carica [mA]:</translation>
    </message>
    <message>
        <source>Charge count:</source>
        <translation>Cicli di carica:</translation>
    </message>
    <message>
        <source>Calibration:</source>
        <translation>Calibrazione:</translation>
    </message>
    <message>
        <source>Power supply</source>
        <translation>Alimentazione</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>CPU [°C]:</source>
        <translation>CPU [°C]:</translation>
    </message>
    <message>
        <source>Battery [°C]:</source>
        <translation>Batteria [°C]:</translation>
    </message>
    <message>
        <source>Battery IC [°C]:</source>
        <translation>IC batteria [°C]:</translation>
    </message>
    <message>
        <source>Show CPU temp:</source>
        <translation>Mostra temp. CPU:</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibrazione</translation>
    </message>
    <message>
        <source>DAC:</source>
        <translation>DAC:</translation>
    </message>
    <message>
        <source>RTC:</source>
        <translation>RTC:</translation>
    </message>
</context>
<context>
    <name>TavicorSettings</name>
    <message>
        <source>Start Clock Settings</source>
        <translation>Impostazioni orologio di partenza</translation>
    </message>
    <message>
        <source>Mode %1</source>
        <translation>Modalità %1</translation>
    </message>
    <message>
        <source>All off</source>
        <translation>Tutto spento</translation>
    </message>
    <message>
        <source>Only red</source>
        <translation>Solo rosso</translation>
    </message>
    <message>
        <source>Blinking red</source>
        <translation>Rosso lampeggiante</translation>
    </message>
    <message>
        <source>All on</source>
        <translation>Tutto acceso</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Conto alla rovescia</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Tabellone</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuale</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rosso</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blu</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuna</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>One time</source>
        <translation>Una volta</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Date format</source>
        <translation>Formato data</translation>
    </message>
    <message>
        <source>Time format</source>
        <translation>Formato ora</translation>
    </message>
    <message>
        <source>Display mode</source>
        <translation>Modalità display</translation>
    </message>
    <message>
        <source>Visualization mode</source>
        <translation>Modalità di visualizzazione</translation>
    </message>
    <message>
        <source>High contrast</source>
        <translation>Alto contrasto</translation>
    </message>
    <message>
        <source>Tap handler</source>
        <translation>Gestione tocco</translation>
    </message>
    <message>
        <source>Show time of day</source>
        <translation>Mostra l&apos;ora del giorno</translation>
    </message>
    <message>
        <source>Advise false start</source>
        <translation>Segnala falsa partenza</translation>
    </message>
    <message>
        <source>Auto create start</source>
        <translation>Crea partenza automaticamente</translation>
    </message>
    <message>
        <source>Visual. with disabled sequence</source>
        <translation>Visual. con sequenza disattivata</translation>
    </message>
    <message>
        <source>Skip event if light is off</source>
        <translation>Salta evento se il semaforo è spento</translation>
    </message>
    <message>
        <source>Restart with next minute</source>
        <translation>Riavvia al minuto successivo</translation>
    </message>
    <message>
        <source>False start delay</source>
        <translation>Ritardo falsa partenza</translation>
    </message>
    <message>
        <source>Loudspeaker volume</source>
        <translation>Volume altoparlante</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Spento</translation>
    </message>
    <message>
        <source>Power save time</source>
        <translation>Tempo risparmio energetico</translation>
    </message>
    <message>
        <source>Brightness mode</source>
        <translation>Modalità luminosità</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosità</translation>
    </message>
    <message>
        <source>Time colour</source>
        <translation>Colore del tempo</translation>
    </message>
    <message>
        <source>GPS enabled</source>
        <translation>GPS abilitato</translation>
    </message>
    <message>
        <source>GPS sync mode</source>
        <translation>Modalità sincronizzazione GPS</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Fuso orario</translation>
    </message>
    <message>
        <source>GPS status</source>
        <translation>Stato GPS</translation>
    </message>
    <message>
        <source>Wait for the start clock&apos;s settings</source>
        <translation>Attendere le impostazioni dell&apos;orologio di partenza</translation>
    </message>
    <message>
        <source>%1 satellites</source>
        <translation>%1 satelliti</translation>
    </message>
</context>
<context>
    <name>TestRadio</name>
    <message>
        <source>Ready to receive...</source>
        <translation>Pronto a ricevere...</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Chiuso</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Aperto</translation>
    </message>
    <message>
        <source>Different radio channel!</source>
        <translation>Canale radio diverso!</translation>
    </message>
    <message>
        <source>Actual channel: </source>
        <translation>Canale attuale: </translation>
    </message>
    <message>
        <source>Device ID: %1 Signal: %2%</source>
        <translation>ID dispositivo: %1 Segnale: %2%</translation>
    </message>
    <message>
        <source>Number: %1 </source>
        <translation>Numero: %1 </translation>
    </message>
    <message>
        <source>Penalty: %1 </source>
        <translation>Penalità: %1 </translation>
    </message>
    <message>
        <source>Battery: %1% LowBattery: %2</source>
        <translation>Batteria: %1% Batteria scarica: %2</translation>
    </message>
    <message>
        <source>Green Banana Jack: %1</source>
        <translation>Boccola verde: %1</translation>
    </message>
    <message>
        <source>Red Banana Jack: %1</source>
        <translation>Boccola rossa: %1</translation>
    </message>
    <message>
        <source>LowBattery: %1</source>
        <translation>Batteria scarica: %1</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Logical Ch.</source>
        <translation>Canale log.</translation>
    </message>
</context>
<context>
    <name>TestSynchro</name>
    <message>
        <source>Impulse received</source>
        <translation>Impulso ricevuto</translation>
    </message>
    <message>
        <source>Waiting for START impulse...</source>
        <translation>In attesa dell&apos;impulso di START...</translation>
    </message>
</context>
<context>
    <name>TestTouch</name>
    <message>
        <source>Test touch: </source>
        <translation>Test touch: </translation>
    </message>
    <message>
        <source>The touchscreen is disabled and will be re-enabled</source>
        <translation>Il touchscreen è disabilitato e verrà riabilitato</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TrainingScreen</name>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>Annul</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>DSQ</source>
        <translation>DSQ</translation>
    </message>
</context>
<context>
    <name>TrialListSwimming</name>
    <message>
        <source>Recall</source>
        <translation>Carica</translation>
    </message>
</context>
<context>
    <name>TrialListSwimmingForm.ui</name>
    <message>
        <source>Search...</source>
        <translation>Cerca...</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Gara</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Lungh.</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ev.</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stile</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Bat.</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Partiti</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Arrivati</translation>
    </message>
    <message>
        <source>Printed</source>
        <translation>Stamp.</translation>
    </message>
    <message>
        <source>No races</source>
        <translation>Nessuna gara</translation>
    </message>
</context>
<context>
    <name>UploadData</name>
    <message>
        <source>Upload data from PC</source>
        <translation>Carica dati dal PC</translation>
    </message>
    <message>
        <source>Ready to receive...</source>
        <translation>Pronto a ricevere...</translation>
    </message>
</context>
<context>
    <name>VersionType</name>
    <message>
        <source>Version Type</source>
        <translation>Tipo di versione</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Varnok</source>
        <translation>Varnok</translation>
    </message>
</context>
<context>
    <name>WifiSettings</name>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Abilitato</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualità</translation>
    </message>
    <message>
        <source>Select network</source>
        <translation>Seleziona rete</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Disable touch</source>
        <translation>Disabilita touch</translation>
    </message>
    <message>
        <source>Enable touch</source>
        <translation>Abilita touch</translation>
    </message>
    <message>
        <source>Select the operation</source>
        <translation>Selezionare l&apos;operazione</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Spegni</translation>
    </message>
    <message>
        <source>Touchscreen Test</source>
        <translation>Test touchscreen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Quit from QivPro</source>
        <translation>Esci da QivPro</translation>
    </message>
    <message>
        <source>Quit from Timing Menu</source>
        <translation>Esci dal menu cronometraggio</translation>
    </message>
    <message>
        <source>RETURN TO CURRENT RACE</source>
        <translation>TORNA ALLA GARA CORRENTE</translation>
    </message>
    <message>
        <source>SELECT AN OPTION</source>
        <translation>SELEZIONA UN&apos;OPZIONE</translation>
    </message>
    <message>
        <source>!!QivPro internal temperature is high!!</source>
        <translation>!!Temperatura interna QivPro elevata!!</translation>
    </message>
    <message>
        <source>!!QivPro is in low battery!!</source>
        <translation>!!Batteria QivPro scarica!!</translation>
    </message>
    <message>
        <source>New Release</source>
        <translation>Nuova versione</translation>
    </message>
    <message>
        <source>WAIT PLEASE (ESC to quit)</source>
        <translation>ATTENDERE PREGO (ESC per uscire)</translation>
    </message>
    <message>
        <source>WAIT PLEASE</source>
        <translation>ATTENDERE PREGO</translation>
    </message>
    <message>
        <source>Temp: </source>
        <translation>Temp: </translation>
    </message>
    <message>
        <source>CURRENT RACE</source>
        <translation>GARA CORRENTE</translation>
    </message>
    <message>
        <source>Recall last race </source>
        <translation>Richiama ultima gara </translation>
    </message>
</context>
</TS>

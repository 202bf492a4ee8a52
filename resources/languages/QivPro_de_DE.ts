<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ADCTimingVoltage</name>
    <message>
        <source>Reset to default</source>
        <translation>Standardwerte</translation>
    </message>
    <message>
        <source>Change the Low and High values</source>
        <translation>Untere und obere Grenzwerte ändern</translation>
    </message>
    <message>
        <source>Actual Value [V]</source>
        <translation>Istwert [V]</translation>
    </message>
    <message>
        <source>Limit Hight [V]</source>
        <translation>Obergrenze [V]</translation>
    </message>
    <message>
        <source>Limit Low [V]</source>
        <translation>Untergrenze [V]</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>RUNDE</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOPP</translation>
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
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Host Name</source>
        <translation>Hostname</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Build Date</source>
        <translation>Build-Datum</translation>
    </message>
    <message>
        <source>OS Build Date</source>
        <translation>Build-Datum BS</translation>
    </message>
    <message>
        <source>TU Version: </source>
        <translation>TU-Version: </translation>
    </message>
</context>
<context>
    <name>AppStackItem</name>
    <message>
        <source>Fast Settings</source>
        <translation>Schnelleinstellungen</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
</context>
<context>
    <name>AthleteList</name>
    <message>
        <source>Export Excel</source>
        <translation>Excel-Export</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Import Excel</source>
        <translation>Excel-Import</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>Suche Startnr.</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Suche #</translation>
    </message>
    <message>
        <source>Delete selected athlete</source>
        <translation>Ausgewählten Athleten löschen</translation>
    </message>
    <message>
        <source>Delete all athletes</source>
        <translation>Alle Athleten löschen</translation>
    </message>
    <message>
        <source>Spreadsheet import and export are not available yet</source>
        <translation>Import und Export von Tabellen sind noch nicht verfügbar</translation>
    </message>
    <message>
        <source>Import excel file done</source>
        <translation>Excel-Datei importiert</translation>
    </message>
    <message>
        <source>Error to import excel file</source>
        <translation>Fehler beim Importieren der Excel-Datei</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Excel-Datei exportiert</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Fehler beim Exportieren der Excel-Datei</translation>
    </message>
    <message>
        <source>Send data to network</source>
        <translation>Daten an das Netzwerk gesendet</translation>
    </message>
</context>
<context>
    <name>AthleteListForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>Nation</source>
        <translation>Nation</translation>
    </message>
    <message>
        <source>Search Bib...</source>
        <translation>Startnr. suchen...</translation>
    </message>
    <message>
        <source>Search #...</source>
        <translation># suchen...</translation>
    </message>
    <message>
        <source>No athletes</source>
        <translation>Keine Athleten</translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Anzeigetafel</translation>
    </message>
</context>
<context>
    <name>AvailableDisplayboards</name>
    <message>
        <source>Time %c Track</source>
        <translation>Zeit Bahn %c</translation>
    </message>
    <message>
        <source>Running Time</source>
        <translation>Laufende Zeit</translation>
    </message>
    <message>
        <source>Num Time %c Track</source>
        <translation>Nr Zeit Bahn %c</translation>
    </message>
    <message>
        <source>Num Time</source>
        <translation>Nr Zeit</translation>
    </message>
    <message>
        <source>Time + Split + Lap</source>
        <translation>Zeit + Zwischenzeit + Runde</translation>
    </message>
    <message>
        <source>Name Time</source>
        <translation>Name Zeit</translation>
    </message>
    <message>
        <source>Name %s</source>
        <translation>Name %s</translation>
    </message>
    <message>
        <source>Point Time</source>
        <translation>Punkte Zeit</translation>
    </message>
    <message>
        <source>Rank Num Time</source>
        <translation>Rang Nr Zeit</translation>
    </message>
    <message>
        <source>Rank Num</source>
        <translation>Rang Nr</translation>
    </message>
    <message>
        <source>Gap + Running + Gap</source>
        <translation>Abstand + Laufzeit + Abstand</translation>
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
        <translation>Statische Zwischenzeit</translation>
    </message>
    <message>
        <source>Static LAP Time</source>
        <translation>Statische Rundenzeit</translation>
    </message>
    <message>
        <source>Speed lap</source>
        <translation>Rundengeschwindigkeit</translation>
    </message>
    <message>
        <source>Radio Speed</source>
        <translation>Funkgeschwindigkeit</translation>
    </message>
    <message>
        <source>Athlete Name</source>
        <translation>Athletenname</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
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
        <translation>Dynamische Rundenzeit</translation>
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
        <translation>Durchschnittsgeschwindigkeit</translation>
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
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Num Speed</source>
        <translation>Num Speed</translation>
    </message>
    <message>
        <source>1 Num Time Name</source>
        <translation>1 Nr. Zeit Name</translation>
    </message>
    <message>
        <source>2 Num Time Name</source>
        <translation>2 Nr. Zeit Name</translation>
    </message>
    <message>
        <source>3 Num Time Name</source>
        <translation>3 Nr. Zeit Name</translation>
    </message>
    <message>
        <source>%3u 45678 %s Name</source>
        <translation>%3u 45678 %s Name</translation>
    </message>
    <message>
        <source>Time + prev + next</source>
        <translation>Zeit + vorh.+näch.</translation>
    </message>
    <message>
        <source>Num Time Name + prev + next</source>
        <translation>Nr. Zeit Name + vorh.+näch.</translation>
    </message>
    <message>
        <source>Next in rank</source>
        <translation>Nächster Rg.</translation>
    </message>
    <message>
        <source>Previous in rank</source>
        <translation>Vorheriger Rang</translation>
    </message>
    <message>
        <source>Rank Num Time Name</source>
        <translation>Rang Nr. Zeit Name</translation>
    </message>
    <message>
        <source>%u 123 %s Name</source>
        <translation>%u 123 %s Name</translation>
    </message>
    <message>
        <source>Rolling rank from 1st (2 Pos)</source>
        <translation>Rangl. rollend ab 1. (2 Pos)</translation>
    </message>
    <message>
        <source>Rolling rank from 3th (2 Pos)</source>
        <translation>Rangl. rollend ab 3. (2 Pos)</translation>
    </message>
    <message>
        <source>Rolling rank from 1st (3 Pos)</source>
        <translation>Rangl. rollend ab 1. (3 Pos)</translation>
    </message>
    <message>
        <source>Rolling rank from 4th (3 Pos)</source>
        <translation>Rangl. rollend ab 4. (3 Pos)</translation>
    </message>
    <message>
        <source>Rolling rank from %u 23456 %s Name</source>
        <translation>Rangl. rollend ab %u 23456 %s Name</translation>
    </message>
    <message>
        <source>Rolling rank from 1st (1 Pos)</source>
        <translation>Rangl. rollend ab 1. (1 Pos)</translation>
    </message>
    <message>
        <source>Rolling rank from 2nd (1 Pos)</source>
        <translation>Rangl. rollend ab 2. (1 Pos)</translation>
    </message>
    <message>
        <source>Rolling rank from 3th (1 Pos)</source>
        <translation>Rangl. rollend ab 3. (1 Pos)</translation>
    </message>
    <message>
        <source>Time G</source>
        <translation>Zeit G</translation>
    </message>
    <message>
        <source>Time &amp; Rol 2 Rank</source>
        <translation>Zeit &amp; Rol 2 Rang</translation>
    </message>
    <message>
        <source>Rt 2R L Time</source>
        <translation>Rt 2R L Zeit</translation>
    </message>
    <message>
        <source>Time &amp; Rol 3Rank</source>
        <translation>Zeit &amp; Rol 3Rang</translation>
    </message>
    <message>
        <source>Rt 3R L Time</source>
        <translation>Rt 3R L Zeit</translation>
    </message>
    <message>
        <source>Time &amp; Rol 2 Rank L Time N.</source>
        <translation>Zeit &amp; Rol 2 Rang L Zeit N.</translation>
    </message>
    <message>
        <source>Time &amp; Rol 3 Rank</source>
        <translation>Zeit &amp; Rol 3 Rang</translation>
    </message>
    <message>
        <source>Time &amp; Rol 3 Rank L Time N.</source>
        <translation>Zeit &amp; Rol 3 Rang L Zeit N.</translation>
    </message>
    <message>
        <source>Next to beat</source>
        <translation>Zu schlagen</translation>
    </message>
    <message>
        <source>Time + Time To Beat</source>
        <translation>Zeit + Vorgabezeit</translation>
    </message>
    <message>
        <source>R 123 %s Name</source>
        <translation>R 123 %s Name</translation>
    </message>
    <message>
        <source>Time + Next To Beat</source>
        <translation>Zeit + Zu schlagen</translation>
    </message>
    <message>
        <source>Rank Num Time Name BIG</source>
        <translation>Rang Nr Zeit Name GROß</translation>
    </message>
    <message>
        <source>Next To Beat BIG</source>
        <translation>Zu schlagen GROß</translation>
    </message>
    <message>
        <source>L</source>
        <comment>Lane</comment>
        <translation>B</translation>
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
        <translation>Rangl. rollend ab 5. (2 Pos)</translation>
    </message>
</context>
<context>
    <name>BrevaneChannel</name>
    <message>
        <source>Brevane Channel</source>
        <translation>Brevane-Kanal</translation>
    </message>
    <message>
        <source>Group Id</source>
        <translation>Gruppen-ID</translation>
    </message>
</context>
<context>
    <name>Brightness</name>
    <message>
        <source>Set brightness</source>
        <translation>Helligkeit einstellen</translation>
    </message>
    <message>
        <source>Auto brightness</source>
        <translation>Automatische Helligkeit</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Power save</source>
        <translation>Energiesparen</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>2 Minutes</source>
        <translation>2 Minuten</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>5 Minuten</translation>
    </message>
    <message>
        <source>10 Minutes</source>
        <translation>10 Minuten</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 Minuten</translation>
    </message>
    <message>
        <source>High contrast Timing Menu</source>
        <translation>Zeitmessmenü mit hohem Kontrast</translation>
    </message>
</context>
<context>
    <name>Calculator</name>
    <message>
        <source>Error in inserting time</source>
        <translation>Fehler bei der Zeiteingabe</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Result time</source>
        <translation>Ergebniszeit</translation>
    </message>
    <message>
        <source>Result date</source>
        <translation>Ergebnisdatum</translation>
    </message>
</context>
<context>
    <name>Clima</name>
    <message>
        <source>Air temp.</source>
        <comment>Max 10 chars</comment>
        <translation>Lufttemp.</translation>
    </message>
    <message>
        <source>Snow temp</source>
        <comment>Max 10 chars</comment>
        <translation>Schneetemp</translation>
    </message>
    <message>
        <source>Dew point</source>
        <comment>Max 10 chars</comment>
        <translation>Taupunkt</translation>
    </message>
    <message>
        <source>Air speed</source>
        <comment>Max 10 chars</comment>
        <translation>Windgeschw</translation>
    </message>
    <message>
        <source>Direction</source>
        <comment>Max 10 chars</comment>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Humidity</source>
        <comment>Max 10 chars</comment>
        <translation>Feuchte</translation>
    </message>
    <message>
        <source>Pressure</source>
        <comment>Max 10 chars</comment>
        <translation>Luftdruck</translation>
    </message>
    <message>
        <source>*** CLIMATIC DATA ***</source>
        <translation>**** WETTERDATEN ****</translation>
    </message>
    <message>
        <source>Date : </source>
        <translation>Datum: </translation>
    </message>
    <message>
        <source>Hour : </source>
        <translation>Zeit : </translation>
    </message>
</context>
<context>
    <name>ClimaSettings</name>
    <message>
        <source>Weather Station</source>
        <translation>Wetterstation</translation>
    </message>
    <message>
        <source>Station in use</source>
        <translation>Station in Betrieb</translation>
    </message>
    <message>
        <source>Lines A and B at 19200 baud</source>
        <translation>Leitungen A und B mit 19200 Baud</translation>
    </message>
    <message>
        <source>Print at finish</source>
        <translation>Im Ziel drucken</translation>
    </message>
    <message>
        <source>Printout every</source>
        <translation>Ausdruck alle</translation>
    </message>
    <message>
        <source>[s] 0: no periodic printout</source>
        <translation>[s] 0: kein periodischer Ausdruck</translation>
    </message>
    <message>
        <source>Averaging window</source>
        <translation>Mittelungsfenster</translation>
    </message>
</context>
<context>
    <name>CommunicationDevicesSetup</name>
    <message>
        <source>Devices setup</source>
        <translation>Geräte einrichten</translation>
    </message>
</context>
<context>
    <name>DisplayboardAutoConfig</name>
    <message>
        <source>Autoconfig LED Displayboards</source>
        <translation>LED-Anzeigetafeln automatisch konfigurieren</translation>
    </message>
    <message>
        <source>Wait for OK on the displayboards</source>
        <translation>Auf OK an den Anzeigetafeln warten</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cable on row</source>
        <translation>Kabel an Zeile</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Aufwärts</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Abwärts</translation>
    </message>
</context>
<context>
    <name>DisplayboardList</name>
    <message>
        <source>Modify</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Set IP Address</source>
        <translation>IP-Adresse einstellen</translation>
    </message>
    <message>
        <source>Preset Config.</source>
        <translation>Vorgabe-Konfig.</translation>
    </message>
    <message>
        <source>Exceeded the maximum number of available displayboards</source>
        <translation>Höchstzahl verfügbarer Anzeigetafeln überschritten</translation>
    </message>
    <message>
        <source>Delete all displayboard</source>
        <translation>Alle Anzeigetafeln löschen</translation>
    </message>
    <message>
        <source>Two displayboards cannot have the same address</source>
        <translation>Zwei Anzeigetafeln dürfen nicht dieselbe Adresse haben</translation>
    </message>
    <message>
        <source>Two displayboards cannot have the same ip address</source>
        <translation>Zwei Anzeigetafeln dürfen nicht dieselbe IP-Adresse haben</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Preset Configurations</source>
        <translation>Vorgabe-Konfigurationen</translation>
    </message>
    <message>
        <source>Displayboards List</source>
        <translation>Liste der Anzeigetafeln</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Num.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Visualization</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>DisplayboardSettings</name>
    <message>
        <source>Displayboards Settings</source>
        <translation>Anzeigetafel-Einstellungen</translation>
    </message>
    <message>
        <source>Time of Day</source>
        <translation>Tageszeit</translation>
    </message>
    <message>
        <source>Running Time</source>
        <translation>Laufende Zeit</translation>
    </message>
    <message>
        <source>Ranking on Displayboard</source>
        <translation>Rangliste auf der Anzeigetafel</translation>
    </message>
    <message>
        <source>Serial Speed</source>
        <translation>Serielle Geschwindigkeit</translation>
    </message>
    <message>
        <source>Stop Pause [s]</source>
        <translation>Pause nach Stopp [s]</translation>
    </message>
    <message>
        <source>Lap Pause [s]</source>
        <translation>Pause nach Runde [s]</translation>
    </message>
    <message>
        <source>Tick delay [ms]</source>
        <translation>Taktverzögerung [ms]</translation>
    </message>
    <message>
        <source>Running time decimals</source>
        <translation>Dezimalstellen laufende Zeit</translation>
    </message>
    <message>
        <source>Show Running time with decimals</source>
        <translation>Laufende Zeit mit Dezimalstellen anzeigen</translation>
    </message>
    <message>
        <source>Show Nation</source>
        <translation>Nation anzeigen</translation>
    </message>
    <message>
        <source>Time Without Point</source>
        <translation>Zeit ohne Punkt</translation>
    </message>
    <message>
        <source>Show Time Without Point</source>
        <translation>Zeit ohne Punkt anzeigen</translation>
    </message>
    <message>
        <source>Block After First Arrival</source>
        <translation>Nach erstem Zieleinlauf sperren</translation>
    </message>
    <message>
        <source>Show all laps</source>
        <translation>Alle Runden anzeigen</translation>
    </message>
    <message>
        <source>Show laps of all athletes</source>
        <translation>Runden aller Athleten anzeigen</translation>
    </message>
    <message>
        <source>Show Lap</source>
        <translation>Runde anzeigen</translation>
    </message>
    <message>
        <source>Visualization Mode</source>
        <translation>Anzeigemodus</translation>
    </message>
    <message>
        <source>Net port</source>
        <translation>Netzwerk-Port</translation>
    </message>
    <message>
        <source>Use Multi Language</source>
        <translation>Mehrsprachig verwenden</translation>
    </message>
    <message>
        <source>Use Multi Language for Names</source>
        <translation>Mehrsprachige Namen verwenden</translation>
    </message>
    <message>
        <source>Show Accent</source>
        <translation>Akzente anzeigen</translation>
    </message>
    <message>
        <source>Show Accent in Multi Language Names</source>
        <translation>Akzente in mehrsprachigen Namen anzeigen</translation>
    </message>
    <message>
        <source>Use displayboard font</source>
        <translation>Schrift der Anzeigetafel verwenden</translation>
    </message>
    <message>
        <source>Use Multi Language default font of displayboard</source>
        <translation>Mehrsprachige Standardschrift der Anzeigetafel verwenden</translation>
    </message>
    <message>
        <source>Max Scroll</source>
        <translation>Max. Blättern</translation>
    </message>
    <message>
        <source>Pause Scroll [s]</source>
        <translation>Pause beim Blättern [s]</translation>
    </message>
    <message>
        <source>Rank time as gap</source>
        <translation>Ranglistenzeit als Rückstand</translation>
    </message>
    <message>
        <source>Rotating Rank By Page</source>
        <translation>Rangliste seitenweise wechseln</translation>
    </message>
    <message>
        <source>Show Rank Lap</source>
        <translation>Rundenrang anzeigen</translation>
    </message>
    <message>
        <source>Can&apos;t set Running time with decimal with Serial speed at 1200</source>
        <translation>Laufende Zeit mit Dezimalstellen kann bei serieller Geschwindigkeit 1200 nicht eingestellt werden</translation>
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
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Evt</source>
        <translation>Ereig.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Fehler bei der Zeiteingabe</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
</context>
<context>
    <name>DualTimerTrackPanel</name>
    <message>
        <source>F</source>
        <extracomment>Forerunner</extracomment>
        <translation>V</translation>
    </message>
    <message>
        <source>L</source>
        <extracomment>Lap</extracomment>
        <translation>R</translation>
    </message>
</context>
<context>
    <name>EditEvents</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Evt</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>No events</source>
        <translation>Keine Ereignisse</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Excel-Export</translation>
    </message>
</context>
<context>
    <name>EditSwimmingEvents</name>
    <message>
        <source>Recover</source>
        <translation>Wiederh.</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>Ereig. ann.</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Assign backup</source>
        <translation>Backup zuweisen</translation>
    </message>
    <message>
        <source>Hide
Annulled</source>
        <translation>Ohne
Annull.</translation>
    </message>
    <message>
        <source>Show
Annulled</source>
        <translation>Mit
Annull.</translation>
    </message>
    <message>
        <source>START
Filter</source>
        <translation>START
Filter</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Suche #</translation>
    </message>
    <message>
        <source>Can&apos;t edit annulled event</source>
        <translation>Annulliertes Ereignis kann nicht bearbeitet werden</translation>
    </message>
    <message>
        <source>Can&apos;t delete this event</source>
        <translation>Dieses Ereignis kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Annul selected event</source>
        <translation>Gewähltes Ereignis annullieren</translation>
    </message>
    <message>
        <source>Insert the lane</source>
        <translation>Bahn eingeben</translation>
    </message>
    <message>
        <source>Insert the lap number</source>
        <translation>Rundennummer eingeben</translation>
    </message>
    <message>
        <source>Duplicate start for this race</source>
        <translation>Start für diesen Lauf kopieren</translation>
    </message>
    <message>
        <source>Change race</source>
        <translation>Lauf ändern</translation>
    </message>
    <message>
        <source>Insert the run</source>
        <translation>Lauf eingeben</translation>
    </message>
    <message>
        <source>Insert the #</source>
        <translation># eingeben</translation>
    </message>
    <message>
        <source>Event not found!</source>
        <translation>Ereignis fehlt!</translation>
    </message>
</context>
<context>
    <name>EditSwimmingEventsForm.ui</name>
    <message>
        <source>Race</source>
        <translation>WK</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Lane</source>
        <translation>Bahn</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Rd.</translation>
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
        <translation>Satelliten</translation>
    </message>
    <message>
        <source>GPS status: </source>
        <translation>GPS-Status: </translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Waiting for signal</source>
        <translation>Warte auf Signal</translation>
    </message>
    <message>
        <source>External Antenna</source>
        <translation>Externe Antenne</translation>
    </message>
    <message>
        <source>Internal Antenna</source>
        <translation>Interne Antenne</translation>
    </message>
    <message>
        <source>Sync status: </source>
        <translation>Sync-Status: </translation>
    </message>
    <message>
        <source>Satellites: </source>
        <translation>Satelliten: </translation>
    </message>
    <message>
        <source>Pos: </source>
        <translation>Pos: </translation>
    </message>
    <message>
        <source>Altitude [m]: </source>
        <translation>Höhe [m]: </translation>
    </message>
    <message>
        <source>GPS Enabled</source>
        <translation>GPS aktiviert</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>GPS Sync Mode</source>
        <translation>GPS-Synchronisationsmodus</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>One Time</source>
        <translation>Einmalig</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Kontinuierlich</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Zeitzone</translation>
    </message>
</context>
<context>
    <name>GPSSatellites</name>
    <message>
        <source>Sats in view: </source>
        <translation>Sichtbare Sat.: </translation>
    </message>
    <message>
        <source>Used: </source>
        <translation>Verwendet: </translation>
    </message>
    <message>
        <source>Avg CNO: </source>
        <translation>Mittl. CNO: </translation>
    </message>
</context>
<context>
    <name>Groups</name>
    <message>
        <source>New group</source>
        <translation>Neue Gruppe</translation>
    </message>
    <message>
        <source>New subgroup</source>
        <translation>Neue Untergr.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Del group</source>
        <translation>Gruppe löschen</translation>
    </message>
    <message>
        <source>Del all groups</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Del subgroup</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Del subgroups</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Error in inserting bib number</source>
        <translation>Fehler bei der Eingabe der Startnummer</translation>
    </message>
    <message>
        <source>Insert the group name</source>
        <translation>Gruppennamen eingeben</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Insert the run</source>
        <translation>Lauf eingeben</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Delete selected group</source>
        <translation>Ausgewählte Gruppe löschen</translation>
    </message>
    <message>
        <source>Delete all groups</source>
        <translation>Alle Gruppen löschen</translation>
    </message>
    <message>
        <source>Delete selected sub group</source>
        <translation>Ausgewählte Untergruppe löschen</translation>
    </message>
    <message>
        <source>Delete all sub group</source>
        <translation>Alle Untergruppen löschen</translation>
    </message>
    <message>
        <source>Printing the groups is not available yet</source>
        <translation>Drucken der Gruppen ist noch nicht verfügbar</translation>
    </message>
    <message>
        <source>Send data to network</source>
        <translation>Daten an das Netzwerk gesendet</translation>
    </message>
</context>
<context>
    <name>GroupsForm.ui</name>
    <message>
        <source>Copy from run</source>
        <translation>Kopie aus Lauf</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>From Bib</source>
        <translation>Von Nr.</translation>
    </message>
    <message>
        <source>To Bib</source>
        <translation>Bis Nr.</translation>
    </message>
</context>
<context>
    <name>HandleEvents</name>
    <message>
        <source>%1 is not synchronized!</source>
        <translation>%1 ist nicht synchronisiert!</translation>
    </message>
    <message>
        <source>This frequency could be busy. Please find another frequency</source>
        <translation>Diese Frequenz könnte belegt sein. Bitte eine andere Frequenz wählen</translation>
    </message>
</context>
<context>
    <name>HardwareToggles</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Printer enabled</source>
        <translation>Drucker aktiviert</translation>
    </message>
    <message>
        <source>Recharge enabled</source>
        <translation>Laden aktiviert</translation>
    </message>
    <message>
        <source>Touch point visualize enabled</source>
        <translation>Berührungspunkt anzeigen</translation>
    </message>
    <message>
        <source>GPU active</source>
        <translation>GPU aktiv</translation>
    </message>
</context>
<context>
    <name>HippodromeSequence</name>
    <message>
        <source>Add Sequence</source>
        <translation>Sequenz hinzufügen</translation>
    </message>
    <message>
        <source>Remove Sequence</source>
        <translation>Sequenz entfernen</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>Element hinzufügen</translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation>Element entfernen</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Fehler bei der Zeiteingabe</translation>
    </message>
    <message>
        <source>Insert the code</source>
        <translation>Code eingeben</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Hippodrome Sequences</source>
        <translation>Hippodrom-Sequenzen</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Total distance [m]</source>
        <translation>Gesamtdistanz [m]</translation>
    </message>
    <message>
        <source>LAP #</source>
        <translation>RUNDE #</translation>
    </message>
    <message>
        <source>CHANNEL</source>
        <translation>KANAL</translation>
    </message>
    <message>
        <source>FROM</source>
        <translation>VON</translation>
    </message>
    <message>
        <source>TO</source>
        <translation>BIS</translation>
    </message>
    <message>
        <source>DISTANCE FROM STOP</source>
        <translation>DISTANZ ZUM STOP</translation>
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
        <translation>Datei</translation>
    </message>
    <message>
        <source>Not available yet</source>
        <translation>Noch nicht verfügbar</translation>
    </message>
    <message>
        <source>Type the path of the file</source>
        <translation>Den Pfad der Datei eingeben</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM</name>
    <message>
        <source>DB pool already open</source>
        <translation>DB-Pool bereits geöffnet</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::BaseDal</name>
    <message>
        <source>No row of table %1 has the key %2</source>
        <translation>Keine Zeile der Tabelle %1 hat den Schlüssel %2</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::EventsDal</name>
    <message>
        <source>Entity not found</source>
        <translation>Eintrag nicht gefunden</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::NextTosDal</name>
    <message>
        <source>No next-to entry to place</source>
        <translation>Kein Eintrag der Startfolge zu platzieren</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::RacesFileSystemDal</name>
    <message>
        <source>The race database in use is not deleted: %1</source>
        <translation>Die verwendete Wettkampfdatenbank wird nicht gelöscht: %1</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>Datei nicht vorhanden</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::RawEventsDal</name>
    <message>
        <source>No raw event has the key %1</source>
        <translation>Kein Rohereignis hat den Schlüssel %1</translation>
    </message>
    <message>
        <source>No raw-event database is named</source>
        <translation>Keine Rohereignis-Datenbank angegeben</translation>
    </message>
    <message>
        <source>The raw-event database script &quot;%1&quot; cannot be read</source>
        <translation>Das Skript &quot;%1&quot; der Rohereignis-Datenbank kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::SettingsDal</name>
    <message>
        <source>Setting %1 (%2) has no race</source>
        <translation>Einstellung %1 (%2) gehört zu keinem Wettkampf</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Application</name>
    <message>
        <source>Radio %1 in low battery</source>
        <translation>Funk %1: Batterie schwach</translation>
    </message>
    <message>
        <source>!!!ATTENTION Radio %1 INTERRUPTED!!</source>
        <translation>!!!ACHTUNG Funk %1 UNTERBROCHEN!!</translation>
    </message>
    <message>
        <source>Line  Start</source>
        <translation>Eing. Start</translation>
    </message>
    <message>
        <source>Line  Lap  </source>
        <translation>Eing. Runde</translation>
    </message>
    <message>
        <source>Line  Stop </source>
        <translation>Eing. Stopp</translation>
    </message>
    <message>
        <source>Line  Aux  </source>
        <translation>Eing. Aux  </translation>
    </message>
    <message>
        <source>Key   Start</source>
        <translation>Taste Start</translation>
    </message>
    <message>
        <source>Key   Lap  </source>
        <translation>Taste Runde</translation>
    </message>
    <message>
        <source>Key   Stop </source>
        <translation>Taste Stopp</translation>
    </message>
    <message>
        <source>Key   Aux  </source>
        <translation>Taste Aux  </translation>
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
        <translation>Tast. Runde</translation>
    </message>
    <message>
        <source>Keyb. Stop </source>
        <translation>Tast. Stopp</translation>
    </message>
    <message>
        <source>The system will reboot. Continue?</source>
        <translation>Das System wird neu gestartet. Fortfahren?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>The system has not been synchronized
Do you want synchronize now?</source>
        <translation>Das System wurde nicht synchronisiert
Jetzt synchronisieren?</translation>
    </message>
    <message>
        <source>Single Starts</source>
        <translation type="vanished">Einzelstart</translation>
    </message>
    <message>
        <source>Group Starts</source>
        <translation type="vanished">Gruppenstart</translation>
    </message>
    <message>
        <source>PC-Online</source>
        <translation type="vanished">PC-Online</translation>
    </message>
    <message>
        <source>Simple Stopwatch</source>
        <translation type="vanished">Einfache Stoppuhr</translation>
    </message>
    <message>
        <source>Parallel Slalom</source>
        <translation type="vanished">Parallelslalom</translation>
    </message>
    <message>
        <source>Dual Timer</source>
        <translation type="vanished">Doppel-Timer</translation>
    </message>
    <message>
        <source>Show Jumping</source>
        <translation type="vanished">Springreiten</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation type="vanished">Schwimmen</translation>
    </message>
    <message>
        <source>Training Light</source>
        <translation type="vanished">Trainingslicht</translation>
    </message>
    <message>
        <source>Vintage Cars</source>
        <translation type="vanished">Oldtimer</translation>
    </message>
    <message>
        <source>Vintage Cars Training</source>
        <translation>Oldtimer-Training</translation>
    </message>
    <message>
        <source>The running race could not be closed</source>
        <translation>Der laufende Wettkampf konnte nicht geschlossen werden</translation>
    </message>
    <message>
        <source>The race did not finish closing</source>
        <translation>Der Wettkampf wurde nicht vollständig geschlossen</translation>
    </message>
    <message>
        <source>Export failed: the race database could not be prepared</source>
        <translation>Export fehlgeschlagen: Die Wettkampfdatenbank konnte nicht vorbereitet werden</translation>
    </message>
    <message>
        <source>Import refused: %1</source>
        <translation>Import abgelehnt: %1</translation>
    </message>
    <message>
        <source>The file holds no race</source>
        <translation>Die Datei enthält keinen Wettkampf</translation>
    </message>
    <message>
        <source>The race database cannot be opened</source>
        <translation>Die Wettkampfdatenbank kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Error to load database</source>
        <translation>Fehler beim Laden der Datenbank</translation>
    </message>
    <message>
        <source>The race database could not be created</source>
        <translation>Die Wettkampfdatenbank konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>No new race is being created</source>
        <translation>Es wird kein neuer Wettkampf angelegt</translation>
    </message>
    <message>
        <source>Insert the race name</source>
        <translation>Wettkampfnamen eingeben</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>Fehler bei der Datumseingabe</translation>
    </message>
    <message>
        <source>The race could not be created</source>
        <translation>Der Wettkampf konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>The race is not in the list</source>
        <translation>Der Wettkampf ist nicht in der Liste</translation>
    </message>
    <message>
        <source>The race database in use is not deleted</source>
        <translation>Die verwendete Wettkampfdatenbank wird nicht gelöscht</translation>
    </message>
    <message>
        <source>The race file could not be deleted</source>
        <translation>Die Wettkampfdatei konnte nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Race open: %1</source>
        <translation>Wettkampf geöffnet: %1</translation>
    </message>
    <message>
        <source>The last race could not be reopened</source>
        <translation>Der letzte Wettkampf konnte nicht wieder geöffnet werden</translation>
    </message>
    <message>
        <source>Race recovered: %1 waiting impulses filed again</source>
        <translation>Wettkampf wiederhergestellt: %1 wartende Impulse erneut übernommen</translation>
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
        <translation>Name ZeitG Bahn %c</translation>
    </message>
    <message>
        <source>Graphic Time</source>
        <translation>Grafische Zeit</translation>
    </message>
    <message>
        <source>(Graphic %s Track)</source>
        <translation>(Grafik Bahn %s)</translation>
    </message>
    <message>
        <source>(Graphic)</source>
        <translation>(Grafik)</translation>
    </message>
    <message>
        <source>Deleted  </source>
        <translation>Gelöscht </translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Rank Lane Time</source>
        <translation>Rang Bahn Zeit</translation>
    </message>
    <message>
        <source>Rank Num Time</source>
        <translation>Rang Nr Zeit</translation>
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
        <translation>Rang Bahn Name ZeitG2</translation>
    </message>
    <message>
        <source>Rank Num Name TimeG2</source>
        <translation>Rang Nr Name ZeitG2</translation>
    </message>
    <message>
        <source>Rank Lane Name TimeG</source>
        <translation>Rang Bahn Name ZeitG</translation>
    </message>
    <message>
        <source>Rank Num Name TimeG</source>
        <translation>Rang Nr Name ZeitG</translation>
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
        <translation>Name   (Grafik2)</translation>
    </message>
    <message>
        <source>Name   (Graphic)</source>
        <translation>Name   (Grafik)</translation>
    </message>
    <message>
        <source>Time G</source>
        <translation>Zeit G</translation>
    </message>
    <message>
        <source>Time G2</source>
        <translation>Zeit G2</translation>
    </message>
    <message>
        <source>Time %c Track</source>
        <translation>Zeit Bahn %c</translation>
    </message>
    <message>
        <source>P</source>
        <comment>Penalty</comment>
        <translation>P</translation>
    </message>
    <message>
        <source>Time Split Lap</source>
        <translation>Zeit Zwischenz. Runde</translation>
    </message>
    <message>
        <source>T %s</source>
        <comment>Time</comment>
        <translation>T %s</translation>
    </message>
    <message>
        <source>Split and Lap</source>
        <translation>Zwischenzeit und Runde</translation>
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
        <translation>Name Zeit</translation>
    </message>
    <message>
        <source>Name %c</source>
        <translation>Name %c</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Average Speed &amp; Lap Speed</source>
        <translation>Durchschnittsgeschw. &amp; Rundengeschw.</translation>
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
        <translation>%c &amp; %c &amp; Abstand</translation>
    </message>
    <message>
        <source>T %s</source>
        <comment>Tempo</comment>
        <translation>T %s</translation>
    </message>
    <message>
        <source>%c&amp;%c&amp;Gap</source>
        <translation>%c&amp;%c&amp;Abst</translation>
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
        <translation>Name (Grafik)</translation>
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
        <translation> Sieger  </translation>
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
        <translation>Name Zeit G %c&amp;%c</translation>
    </message>
    <message>
        <source>Name %c &amp; Name %c</source>
        <translation>Name %c &amp; Name %c</translation>
    </message>
    <message>
        <source>Name %s &amp; %s</source>
        <translation>Name %s &amp; %s</translation>
    </message>
    <message>
        <source>Time G %c &amp; %c</source>
        <translation>Zeit G %c &amp; %c</translation>
    </message>
    <message>
        <source>L%-2u</source>
        <comment>Lap</comment>
        <translation>L%-2u</translation>
    </message>
    <message>
        <source>LAP %c &amp; %c</source>
        <translation>RUNDE %c &amp; %c</translation>
    </message>
    <message>
        <source>Num TimeG %c Track</source>
        <translation>Nr ZeitG Bahn %c</translation>
    </message>
    <message>
        <source>Num %c</source>
        <translation>Nr %c</translation>
    </message>
    <message>
        <source>%c Track|%c Track</source>
        <translation>Bahn %c|Bahn %c</translation>
    </message>
    <message>
        <source>Time Lane %u-%u</source>
        <translation>Zeit Bahn %u-%u</translation>
    </message>
    <message>
        <source>Lane%u  - Lane%u</source>
        <translation>Bahn%u  - Bahn%u</translation>
    </message>
    <message>
        <source>Track N. %c|Track N. %c</source>
        <translation>Bahn Nr. %c|Bahn Nr. %c</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Track Name %c</source>
        <translation>Bahn Name %c</translation>
    </message>
    <message>
        <source>Track Name %c|Track Name %c</source>
        <translation>Bahn Name %c|Bahn Name %c</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Gruppenname</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Best time</source>
        <translation>Bestzeit</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Lap counter</source>
        <translation>Rundenzähler</translation>
    </message>
    <message>
        <source>Lap 1234</source>
        <translation>Runde 1234</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Zwz.</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Rd.</translation>
    </message>
    <message>
        <source>Time Penalty G</source>
        <translation>Zeit Strafe G</translation>
    </message>
    <message>
        <source>Time Pen. (Graphic)</source>
        <translation>Zeit Str. (Grafik)</translation>
    </message>
    <message>
        <source>P.</source>
        <comment>Penalty</comment>
        <translation>S.</translation>
    </message>
    <message>
        <source>Pen.</source>
        <comment>Penalty</comment>
        <translation>Str.</translation>
    </message>
    <message>
        <source> Elim.</source>
        <translation> Elim.</translation>
    </message>
    <message>
        <source>Time + Last Arrived</source>
        <translation>Zeit + Letzt. Ziel</translation>
    </message>
    <message>
        <source>R N Time Name + Last Arrived</source>
        <translation>R N Zeit Name + Letzt. Ziel</translation>
    </message>
    <message>
        <source>%u 123 %s Name</source>
        <translation>%u 123 %s Name</translation>
    </message>
    <message>
        <source>R 123 Lane/Gap %s</source>
        <translation>R 123 Bahn/Rst %s</translation>
    </message>
    <message>
        <source>R 123 Num/Gap %s</source>
        <translation>R 123 Nr./Rst %s</translation>
    </message>
    <message>
        <source>Name  (Graphic) </source>
        <translation>Name  (Grafik)  </translation>
    </message>
    <message>
        <source>Num Rider/Horse </source>
        <translation>Nr. Reiter/Pferd</translation>
    </message>
    <message>
        <source>Horse Name            Rank</source>
        <translation>Pferdename            Rang</translation>
    </message>
    <message>
        <source>Number Rider Name</source>
        <translation>Nr. Reitername</translation>
    </message>
    <message>
        <source>Rn</source>
        <comment>Ranking</comment>
        <translation>Rg</translation>
    </message>
    <message>
        <source>Horse Name</source>
        <translation>Pferdename</translation>
    </message>
    <message>
        <source>Rider Name</source>
        <translation>Reitername</translation>
    </message>
    <message>
        <source>Athlete Name</source>
        <translation>Athletenname</translation>
    </message>
    <message>
        <source>Name Best time</source>
        <translation>Name Bestzeit</translation>
    </message>
    <message>
        <source>Pts</source>
        <comment>Points</comment>
        <translation>Pkt</translation>
    </message>
    <message>
        <source>Pen</source>
        <comment>Penalties</comment>
        <translation>Str</translation>
    </message>
    <message>
        <source>Num Time Penalty G</source>
        <translation>Nr. Zeit Strafe G</translation>
    </message>
    <message>
        <source>Number Time Pen. (Graphic)</source>
        <translation>Nr. Zeit Strafe (Grafik)</translation>
    </message>
    <message>
        <source>Num Time G Penalty</source>
        <translation>Nr. Zeit G Strafe</translation>
    </message>
    <message>
        <source>Number Time(Graphic) Pen.</source>
        <translation>Nr. Zeit(Grafik) Strafe</translation>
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
        <translation>Nr. Zeit Pkt.</translation>
    </message>
    <message>
        <source>Num Time + Rank</source>
        <translation>Nr. Zeit + Rang</translation>
    </message>
    <message>
        <source>Penalty</source>
        <translation>Strafe</translation>
    </message>
    <message>
        <source>Pen Num Time</source>
        <translation>Str Nr. Zeit</translation>
    </message>
    <message>
        <source>P 123 N 45678</source>
        <comment>Penalty &amp; Number</comment>
        <translation>P 123 N 45678</translation>
    </message>
    <message>
        <source>Rider/Horse Name</source>
        <translation>Reiter/Pferd</translation>
    </message>
    <message>
        <source>Horse Name Rank</source>
        <translation>Pferdename Rang</translation>
    </message>
    <message>
        <source>Lane Time</source>
        <translation>Bahn Zeit</translation>
    </message>
    <message>
        <source>%2.1d %s</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>%2.1d %s</translation>
    </message>
    <message>
        <source>LLane RRank Time</source>
        <translation>LBahn RRang Zeit</translation>
    </message>
    <message>
        <source>L12 R%2.1d  %s</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L12 R%2.1d  %s</translation>
    </message>
    <message>
        <source>Lane Rank Time Name</source>
        <translation>Bahn Rang Zeit Name</translation>
    </message>
    <message>
        <source>L%2.1d R34 %s Name</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1d R34 %s Name</translation>
    </message>
    <message>
        <source>Lane%2.1u Rank Time Name</source>
        <translation>Bahn%2.1u Rang Zeit Name</translation>
    </message>
    <message>
        <source>Lane%2.1u RRank Time</source>
        <translation>Bahn%2.1u RRang Zeit</translation>
    </message>
    <message>
        <source>Lane%2.1u R34 %s Name</source>
        <translation>Bahn%2.1u R34 %s Name</translation>
    </message>
    <message>
        <source>Lane%2.1u R34 %s</source>
        <translation>Bahn%2.1u R34 %s</translation>
    </message>
    <message>
        <source>R%2.1u Lane Time Name</source>
        <comment>Ranking</comment>
        <translation>R%2.1u Bahn Zeit Name</translation>
    </message>
    <message>
        <source>R%2.1u LLane Time</source>
        <comment>Ranking</comment>
        <translation>R%2.1u LBahn Zeit</translation>
    </message>
    <message>
        <source>R%2.1u L34 %s Name</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L34 %s Name</translation>
    </message>
    <message>
        <source>R%2.1u L34  %s Name</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L34  %s Name</translation>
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
        <translation>L%1.1u-%-2.1u Rang Zeit</translation>
    </message>
    <message>
        <source>L%1.1u-%-2.1u Rank Time Name</source>
        <comment>Lane</comment>
        <translation>L%1.1u-%-2.1u Rang Zeit Name</translation>
    </message>
    <message>
        <source>L%2.1u R34 %s</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1u R34 %s</translation>
    </message>
    <message>
        <source>L%2.1u R34 %s Name</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1u R34 %s Name</translation>
    </message>
    <message>
        <source>L%2.1u RRank Time</source>
        <comment>Lane</comment>
        <translation>L%2.1u RRang Zeit</translation>
    </message>
    <message>
        <source>L%2.1u Rank Time Name</source>
        <comment>Lane</comment>
        <translation>L%2.1u Rang Zeit Name</translation>
    </message>
    <message>
        <source>L%2.1u R34 Time</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1u R34 Zeit</translation>
    </message>
    <message>
        <source>R%1.1u-%-2.1u Lane Time</source>
        <comment>Ranking</comment>
        <translation>R%1.1u-%-2.1u Bahn Zeit</translation>
    </message>
    <message>
        <source>R%1.1u-%-2.1u Lane Time Name</source>
        <comment>Ranking</comment>
        <translation>R%1.1u-%-2.1u Bahn Zeit Name</translation>
    </message>
    <message>
        <source>Ranking %1.1u-%-2.1u</source>
        <translation>Wertung %1.1u-%-2.1u</translation>
    </message>
    <message>
        <source>R%2.1u L34 Time</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L34 Zeit</translation>
    </message>
    <message>
        <source>L%2.1u RRank Time  </source>
        <comment>Lane</comment>
        <translation>L%2.1u RRang Zeit  </translation>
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
        <translation>Laufzeit</translation>
    </message>
    <message>
        <source>Num Rank Pen Time</source>
        <translation>Nr. Rang Str Zeit</translation>
    </message>
    <message>
        <source>Gap + Running + Gap</source>
        <translation>Rst+Laufzeit+Rst</translation>
    </message>
    <message>
        <source>Running time %c</source>
        <translation>Laufzeit %c</translation>
    </message>
    <message>
        <source>Rank Num Time %c</source>
        <translation>Rang Nr. Zeit %c</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Rst</translation>
    </message>
    <message>
        <source>nRank Num Time Name</source>
        <translation>nRang Nr. Zeit Name</translation>
    </message>
    <message>
        <source>nRank Lane Time</source>
        <translation>nRang Bahn Zeit</translation>
    </message>
    <message>
        <source>nRank Num Time</source>
        <translation>nRang Nr. Zeit</translation>
    </message>
    <message>
        <source>123 12345 %s Name</source>
        <translation>123 12345 %s Name</translation>
    </message>
    <message>
        <source>123 12345 %s</source>
        <translation>123 12345 %s</translation>
    </message>
    <message>
        <source>Insert the position</source>
        <translation>Position eingeben</translation>
    </message>
    <message>
        <source>%3u Num Time Name</source>
        <translation>%3u Nr. Zeit Name</translation>
    </message>
    <message>
        <source>%3u Lane Time</source>
        <translation>%3u Bahn Zeit</translation>
    </message>
    <message>
        <source>%3u Num Time</source>
        <translation>%3u Nr. Zeit</translation>
    </message>
    <message>
        <source>Rolling rank from n (1 Pos)</source>
        <translation>Rangl. rollend ab n (1 Pos)</translation>
    </message>
    <message>
        <source>Rolling rank from n 23456 %s Name</source>
        <translation>Rangl. rollend ab n 23456 %s Name</translation>
    </message>
    <message>
        <source>Rolling rank from n 23456 %s</source>
        <translation>Rangl. rollend ab n 23456 %s</translation>
    </message>
    <message>
        <source>Insert from position</source>
        <translation>Ab Position eingeben</translation>
    </message>
    <message>
        <source>Rolling rank from %u (1 Pos)</source>
        <translation>Rangl. rollend ab %u (1 Pos)</translation>
    </message>
    <message>
        <source>Last n Arrived</source>
        <translation>Letzte n Angekommen</translation>
    </message>
    <message>
        <source>%u 123 %s</source>
        <translation>%u 123 %s</translation>
    </message>
    <message>
        <source>Last %1 Arrived</source>
        <translation>Letzte %1 Angekommen</translation>
    </message>
    <message>
        <source>Graphic Gap</source>
        <translation>Grafik Abstand</translation>
    </message>
    <message>
        <source>(Graphic Gap)</source>
        <translation>(Grafik Abstand)</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::BTDevices</name>
    <message>
        <source>Error to send command</source>
        <translation>Fehler beim Senden des Befehls</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::DBValidation</name>
    <message>
        <source>The file cannot be opened</source>
        <translation>Die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The file is not a race database</source>
        <translation>Die Datei ist keine Wettkampfdatenbank</translation>
    </message>
    <message>
        <source>The race database file is damaged</source>
        <translation>Die Wettkampfdatenbank ist beschädigt</translation>
    </message>
    <message>
        <source>The race database file cannot be prepared</source>
        <translation>Die Wettkampfdatenbank kann nicht vorbereitet werden</translation>
    </message>
    <message>
        <source>The file cannot be copied</source>
        <translation>Die Datei kann nicht kopiert werden</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>The race database file took too long to check</source>
        <translation>Die Prüfung der Wettkampfdatenbank hat zu lange gedauert</translation>
    </message>
    <message>
        <source>The race database has no known schema version</source>
        <translation>Die Wettkampfdatenbank hat keine bekannte Schemaversion</translation>
    </message>
    <message>
        <source>The race database is of schema version %1, newer than this program knows</source>
        <translation>Die Wettkampfdatenbank hat die Schemaversion %1, die neuer ist, als dieses Programm kennt</translation>
    </message>
    <message>
        <source>The race database holds tables, indexes, triggers or views this program does not make</source>
        <translation>Die Wettkampfdatenbank enthält Tabellen, Indizes, Trigger oder Sichten, die dieses Programm nicht anlegt</translation>
    </message>
    <message>
        <source>Preparing the race database file</source>
        <translation>Wettkampfdatenbank wird vorbereitet</translation>
    </message>
    <message>
        <source>Copying the race database file</source>
        <translation>Wettkampfdatenbank wird kopiert</translation>
    </message>
    <message>
        <source>Checking the race database file</source>
        <translation>Wettkampfdatenbank wird geprüft</translation>
    </message>
    <message>
        <source>The race database declares columns other than this program does: %1</source>
        <translation>Die Wettkampfdatenbank deklariert Spalten anders als dieses Programm: %1</translation>
    </message>
    <message>
        <source>The race database file is damaged: %1</source>
        <translation>Die Wettkampfdatenbank ist beschädigt: %1</translation>
    </message>
    <message>
        <source>The race database file is damaged: rows of %1 refer to rows of %2 that do not exist</source>
        <translation>Die Wettkampfdatenbank ist beschädigt: Zeilen von %1 verweisen auf nicht vorhandene Zeilen von %2</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::DateTime</name>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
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
        <translation>W</translation>
    </message>
    <message>
        <source>G</source>
        <comment>Green</comment>
        <translation>G</translation>
    </message>
    <message>
        <source>Y</source>
        <comment>Yellow</comment>
        <translation>Y</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::DualTimerThread</name>
    <message>
        <source>Couple A</source>
        <translation>Paar A</translation>
    </message>
    <message>
        <source>Couple B</source>
        <translation>Paar B</translation>
    </message>
    <message>
        <source>Race result</source>
        <translation>Rennergebnis</translation>
    </message>
    <message>
        <source>SAMETIME</source>
        <translation>ZEITGLEICH</translation>
    </message>
    <message>
        <source>WINS %s N%u</source>
        <translation>SIEGT %s N%u</translation>
    </message>
    <message>
        <source>Disqualified athletes</source>
        <translation>Disqualifizierte Athleten</translation>
    </message>
    <message>
        <source>Wins %s for disq.</source>
        <translation>Sieg %s wg. Disq.</translation>
    </message>
    <message>
        <source>Chronometer ready</source>
        <translation>Zeitmesser bereit</translation>
    </message>
    <message>
        <source>Result previous run</source>
        <translation>Ergebnis vorh. Lauf</translation>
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
        <translation>Max. Abstand %s überschritten</translation>
    </message>
    <message>
        <source>STOP %s annulled!</source>
        <translation>STOP %s annulliert!</translation>
    </message>
    <message>
        <source>STOP %-5.5s</source>
        <translation>STOP %-5.5s</translation>
    </message>
    <message>
        <source>RUN TIME  </source>
        <translation>LAUFZEIT  </translation>
    </message>
    <message>
        <source>Run result</source>
        <translation>Laufergebnis</translation>
    </message>
    <message>
        <source>GAP T %-4.4s</source>
        <comment>Gap Total</comment>
        <translation>GAP T %-4.4s</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>RUNDE</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
    </message>
    <message>
        <source>N%u deleted</source>
        <translation>N%u gelöscht</translation>
    </message>
    <message>
        <source>The race file refused it: N%1 not deleted</source>
        <translation>Von der Renndatei abgelehnt: N%1 nicht gelöscht</translation>
    </message>
    <message>
        <source>Set not arrived %1</source>
        <translation>%1 als nicht angekommen setzen</translation>
    </message>
    <message>
        <source>N%u not arrived</source>
        <translation>N%u nicht angekommen</translation>
    </message>
    <message>
        <source>The race file refused it: N%1 not set not arrived</source>
        <translation>Von der Renndatei abgelehnt: N%1 nicht als nicht angekommen gesetzt</translation>
    </message>
    <message>
        <source>Annull STOP %1</source>
        <translation>STOP %1 annullieren</translation>
    </message>
    <message>
        <source>LAP%u %s annulled!</source>
        <translation>LAP%u %s annulliert!</translation>
    </message>
    <message>
        <source>Annul START %1</source>
        <translation>START %1 annullieren</translation>
    </message>
    <message>
        <source>START %s annulled!</source>
        <translation>START %s annulliert!</translation>
    </message>
    <message>
        <source>The race file refused it: the passage of N%1 is not annulled</source>
        <translation>Von der Renndatei abgelehnt: die Durchfahrt von N%1 ist nicht annulliert</translation>
    </message>
    <message>
        <source>Number already used</source>
        <translation>Nummer bereits verwendet</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Attention data will be deleted!</source>
        <translation>Achtung, Daten werden gelöscht!</translation>
    </message>
    <message>
        <source>R</source>
        <comment>Run</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>N%u %s</source>
        <translation>N%u %s</translation>
    </message>
    <message>
        <source>Number already exists</source>
        <translation>Nummer existiert bereits</translation>
    </message>
    <message>
        <source>Change bib number %1 to %2</source>
        <translation>Startnummer %1 in %2 ändern</translation>
    </message>
    <message>
        <source>Number already exists, substitute it</source>
        <translation>Nummer existiert bereits, ersetzen</translation>
    </message>
    <message>
        <source>Bib number %1 partly changed: the race file refused the rest; check its events</source>
        <translation>Startnummer %1 teilweise geändert: die Renndatei hat den Rest abgelehnt; Ereignisse prüfen</translation>
    </message>
    <message>
        <source>Bib number %1 not changed: the race file refused it</source>
        <translation>Startnummer %1 nicht geändert: von der Renndatei abgelehnt</translation>
    </message>
    <message>
        <source>Bib number %1 not changed: the track changed meanwhile</source>
        <translation>Startnummer %1 nicht geändert: die Bahn hat sich inzwischen geändert</translation>
    </message>
    <message>
        <source>Substitute events</source>
        <translation>Ereignisse ersetzen</translation>
    </message>
    <message>
        <source>Add event</source>
        <translation>Ereignis hinzufügen</translation>
    </message>
    <message>
        <source>Annul event</source>
        <translation>Ereignis annullieren</translation>
    </message>
    <message>
        <source>Annul run times</source>
        <translation>Laufzeiten annullieren</translation>
    </message>
    <message>
        <source>Race annulled!</source>
        <translation>Wettkampf annulliert!</translation>
    </message>
    <message>
        <source>Confirm result</source>
        <translation>Ergebnis bestätigen</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::EventsListModelEx</name>
    <message>
        <source>Number already exists, continue anyway</source>
        <translation>Nummer existiert bereits, trotzdem fortfahren</translation>
    </message>
    <message>
        <source>N %u %s &gt;&gt;&gt; STOP</source>
        <comment>Number</comment>
        <translation>Nr. %u %s &gt;&gt;&gt; STOPP</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Insert start time</source>
        <translation>Startzeit eingeben</translation>
    </message>
    <message>
        <source>Final</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>The race closed while its events were being loaded</source>
        <translation>Der Wettkampf wurde beim Laden seiner Ereignisse geschlossen</translation>
    </message>
    <message>
        <source>ERROR: event not stored</source>
        <translation>FEHLER: Ereignis nicht gespeichert</translation>
    </message>
    <message>
        <source>ERROR: &quot;%1&quot; is not valid</source>
        <translation>FEHLER: &quot;%1&quot; ist ungültig</translation>
    </message>
    <message>
        <source> T.Corr.  </source>
        <translation> Z.Korr.  </translation>
    </message>
    <message>
        <source> Points   </source>
        <translation> Punkte   </translation>
    </message>
    <message>
        <source> Penalty  </source>
        <translation> Strafe   </translation>
    </message>
    <message>
        <source>Annul all start events of this group</source>
        <translation>Alle Startereignisse dieser Gruppe annullieren</translation>
    </message>
    <message>
        <source>Annul N.%1 %2</source>
        <translation>Nr.%1 %2 annullieren</translation>
    </message>
    <message>
        <source>Annul %1</source>
        <translation>%1 annullieren</translation>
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
        <translation>Vorheriges Ereignis %1 (%2) annullieren</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>Annullieren</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>%1 exists!</source>
        <translation>%1 existiert!</translation>
    </message>
    <message>
        <source>ATTENTION: STOP already present in memory. Delete STOP</source>
        <translation>ACHTUNG: STOPP bereits im Speicher. STOPP löschen</translation>
    </message>
    <message>
        <source>ATTENTION: %1 already present in memory. Delete %1</source>
        <translation>ACHTUNG: %1 bereits im Speicher. %1 löschen</translation>
    </message>
    <message>
        <source>N%1 R%2 is qualified</source>
        <translation>N%1 L%2 qualifiziert</translation>
    </message>
    <message>
        <source>N%1 R%2 is disqualified</source>
        <translation>N%1 L%2 disqualifiziert</translation>
    </message>
    <message>
        <source>Insert new date</source>
        <translation>Neues Datum eingeben</translation>
    </message>
    <message>
        <source>Insert new run</source>
        <translation>Neuen Lauf eingeben</translation>
    </message>
    <message>
        <source>Other events exist for N.%1. Change run from %2 to %3</source>
        <translation>Weitere Ereignisse für Nr.%1 vorhanden. Lauf von %2 auf %3 ändern</translation>
    </message>
    <message>
        <source>Insert new number</source>
        <translation>Neue Nummer eingeben</translation>
    </message>
    <message>
        <source>Annul source event</source>
        <translation>Ursprungsereignis annullieren</translation>
    </message>
    <message>
        <source>Lane %1 exists, substitute</source>
        <translation>Bahn %1 existiert, ersetzen</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Excel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>F</source>
        <comment>Forerunner</comment>
        <translation>V</translation>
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
        <translation>AUSGELASSEN</translation>
    </message>
    <message>
        <source>DSQ</source>
        <comment>DISQUALIFIED</comment>
        <translation>DSQ</translation>
    </message>
    <message>
        <source>DEL</source>
        <comment>DELETED</comment>
        <translation>GEL</translation>
    </message>
    <message>
        <source>Is header present?</source>
        <translation>Ist eine Kopfzeile vorhanden?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Läufe</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>Athleten</translation>
    </message>
    <message>
        <source>Num</source>
        <translation>Nr</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>Surame</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Gruppenname</translation>
    </message>
    <message>
        <source>Penalty</source>
        <translation>Strafe</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Missed Gate</source>
        <translation>Tor verfehlt</translation>
    </message>
    <message>
        <source>Air temperature</source>
        <translation>Lufttemperatur</translation>
    </message>
    <message>
        <source>Snow temperature</source>
        <translation>Schneetemperatur</translation>
    </message>
    <message>
        <source>Dewpoint</source>
        <translation>Taupunkt</translation>
    </message>
    <message>
        <source>Wind speed</source>
        <translation>Windgeschwindigkeit</translation>
    </message>
    <message>
        <source>Wind direction</source>
        <translation>Windrichtung</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Luftfeuchtigkeit</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Luftdruck</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>Lap Rank</source>
        <translation>Rundenrang</translation>
    </message>
    <message>
        <source>Lap Gap</source>
        <translation>Rundenabstand</translation>
    </message>
    <message>
        <source>Reference T.</source>
        <translation>Referenzz.</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Zwischenzeit</translation>
    </message>
    <message>
        <source>Split Rank</source>
        <translation>Zwischenrang</translation>
    </message>
    <message>
        <source>Split Gap</source>
        <translation>Zwischenabstand</translation>
    </message>
    <message>
        <source>Avg Speed</source>
        <translation>Mittl. Geschw.</translation>
    </message>
    <message>
        <source>Avg Lap Speed</source>
        <translation>Mittl. Rundengeschw.</translation>
    </message>
    <message>
        <source>Radio Speed</source>
        <translation>Funkgeschw.</translation>
    </message>
    <message>
        <source>Times</source>
        <translation>Zeiten</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::FileSystemProxyModel</name>
    <message>
        <source>QivPro Configurations Folder</source>
        <translation>QivPro-Konfigurationsordner</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB-Stick</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::FunctionDisplayboard</name>
    <message>
        <source>Forerunner</source>
        <translation>Vorläufer</translation>
    </message>
    <message>
        <source> Elim.</source>
        <translation> Elim.</translation>
    </message>
    <message>
        <source>Eliminated</source>
        <translation>Eliminiert</translation>
    </message>
    <message>
        <source>P</source>
        <comment>Penalty</comment>
        <translation>P</translation>
    </message>
    <message>
        <source> -1 lap  </source>
        <translation> -1 Rde. </translation>
    </message>
    <message>
        <source>-1 lap  </source>
        <translation>-1 Rde. </translation>
    </message>
    <message>
        <source> -%1d laps </source>
        <translation> -%1d Rdn. </translation>
    </message>
    <message>
        <source>-%1d laps </source>
        <translation>-%1d Rdn. </translation>
    </message>
    <message>
        <source>R</source>
        <comment>Rank</comment>
        <translation>P</translation>
    </message>
    <message>
        <source>L</source>
        <comment>Lap</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>L</source>
        <comment>Lane</comment>
        <translation>B</translation>
    </message>
    <message>
        <source>N</source>
        <comment>Number</comment>
        <translation>N</translation>
    </message>
    <message>
        <source>n/n+1 Rank Lane Time Name</source>
        <translation>n/n+1 Rang Bahn Zeit Name</translation>
    </message>
    <message>
        <source>n/n+1 Rank Lane Time</source>
        <translation>n/n+1 Rang Bahn Zeit</translation>
    </message>
    <message>
        <source>n/n+1 Rank Num Time Name</source>
        <translation>n/n+1 Rang Nr Zeit Name</translation>
    </message>
    <message>
        <source>n/n+1 Rank Num Time</source>
        <translation>n/n+1 Rang Nr Zeit</translation>
    </message>
    <message>
        <source>%u&amp;%u Lane Time Name</source>
        <translation>%u&amp;%u Bahn Zeit Name</translation>
    </message>
    <message>
        <source>%u&amp;%u Lane Time</source>
        <translation>%u&amp;%u Bahn Zeit</translation>
    </message>
    <message>
        <source>%u&amp;%u Num Time Name</source>
        <translation>%u&amp;%u Nr Zeit Name</translation>
    </message>
    <message>
        <source>%u&amp;%u Num Time</source>
        <translation>%u&amp;%u Nr Zeit</translation>
    </message>
    <message>
        <source>nRank 123 %s Name</source>
        <translation>nRang 123 %s Name</translation>
    </message>
    <message>
        <source>nRank 123 %s</source>
        <translation>nRang 123 %s</translation>
    </message>
    <message>
        <source>%u 123 %s Name</source>
        <translation>%u 123 %s Name</translation>
    </message>
    <message>
        <source>%u 123 %s</source>
        <translation>%u 123 %s</translation>
    </message>
    <message>
        <source>n+1Rank 123 %s Name</source>
        <translation>n+1Rang 123 %s Name</translation>
    </message>
    <message>
        <source>n+1Rank 123 %s</source>
        <translation>n+1Rang 123 %s</translation>
    </message>
    <message>
        <source>Insert the position</source>
        <translation>Position eingeben</translation>
    </message>
    <message>
        <source>n/n+1/n+2 Rank Lane Time Name</source>
        <translation>n/n+1/n+2 Rang Bahn Zeit Name</translation>
    </message>
    <message>
        <source>n/n+1/n+2 Rank Lane Time</source>
        <translation>n/n+1/n+2 Rang Bahn Zeit</translation>
    </message>
    <message>
        <source>n/n+1/n+2 Rank Num Time Name</source>
        <translation>n/n+1/n+2 Rang Nr Zeit Name</translation>
    </message>
    <message>
        <source>n/n+1/n+2 Rank Num Time</source>
        <translation>n/n+1/n+2 Rang Nr Zeit</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Lane Time Name</source>
        <translation>%u&amp;%u&amp;%u Bahn Zeit Name</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Lane Time</source>
        <translation>%u&amp;%u&amp;%u Bahn Zeit</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Num Time Name</source>
        <translation>%u&amp;%u&amp;%u Nr Zeit Name</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Num Time</source>
        <translation>%u&amp;%u&amp;%u Nr Zeit</translation>
    </message>
    <message>
        <source>n 123 %s Name</source>
        <translation>n 123 %s Name</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Start list</source>
        <translation>%u&amp;%u&amp;%u Startliste</translation>
    </message>
    <message>
        <source>Start list</source>
        <translation>Startliste</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Num Name</source>
        <translation>%u&amp;%u&amp;%u Nr Name</translation>
    </message>
    <message>
        <source>R-- L--- </source>
        <comment>Rank &amp; Lane</comment>
        <translation>P-- B--- </translation>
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
        <translation>ZEITGLEICH</translation>
    </message>
    <message>
        <source> Winner  </source>
        <translation> Sieger  </translation>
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
        <translation>Deaktiviert</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::GroupsListModelEx</name>
    <message>
        <source>Group </source>
        <translation>Gruppe </translation>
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
        <translation>Abbrechen</translation>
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
        <translation>Abbrechen</translation>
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
        <translation>Rundenzahl überschritten !!!!</translation>
    </message>
    <message>
        <source>N.%u not running!</source>
        <translation>Nr.%u ist nicht im Rennen!</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Modem</name>
    <message>
        <source>SMS NOT SENT</source>
        <translation>SMS NICHT GESENDET</translation>
    </message>
    <message>
        <source>MODEM DISCONNECTED</source>
        <translation>MODEM GETRENNT</translation>
    </message>
    <message>
        <source>MODEM: %1</source>
        <translation>MODEM: %1</translation>
    </message>
    <message>
        <source>DISCONNECTED</source>
        <translation>GETRENNT</translation>
    </message>
    <message>
        <source>RECALLED</source>
        <translation>RÜCKRUF</translation>
    </message>
    <message>
        <source>Sending %1:</source>
        <translation>Sende %1:</translation>
    </message>
    <message>
        <source>Num:%1 Event:%2</source>
        <translation>Nr:%1 Ereignis:%2</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>Message sent</source>
        <translation>Nachricht gesendet</translation>
    </message>
    <message>
        <source>CALL</source>
        <translation>ANRUF</translation>
    </message>
    <message>
        <source>MODEM CONNECTED</source>
        <translation>MODEM VERBUNDEN</translation>
    </message>
    <message>
        <source>CONNECTED</source>
        <translation>VERBUNDEN</translation>
    </message>
    <message>
        <source>No phone number to call</source>
        <translation>Keine Telefonnummer zum Anrufen</translation>
    </message>
    <message>
        <source>Wait please....</source>
        <translation>Bitte warten....</translation>
    </message>
    <message>
        <source>Phone number not valid: up to %1 digits, &quot;+&quot; allowed first</source>
        <translation>Ungültige Telefonnummer: bis zu %1 Ziffern, &quot;+&quot; nur am Anfang erlaubt</translation>
    </message>
    <message>
        <source>Phone numbers not valid left out: %1</source>
        <translation>Ungültige Telefonnummern ausgelassen: %1</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::MsgBox</name>
    <message>
        <source>Are you sure?</source>
        <translation>Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::NextTosListModelEx</name>
    <message>
        <source>F</source>
        <comment>Forerunner</comment>
        <translation>V</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::ParallelSlalomThread</name>
    <message>
        <source>Bib numbers cannot be typed in this program yet</source>
        <translation type="vanished">Startnummern können in diesem Programm noch nicht eingegeben werden</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="vanished">Löschen</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation type="vanished">Verwalten</translation>
    </message>
    <message>
        <source>Some events acquired
Delete events?</source>
        <translation type="vanished">Einige Ereignisse erfasst
Ereignisse löschen?</translation>
    </message>
    <message>
        <source>Some events %1 track acquired
Delete events?</source>
        <translation type="vanished">Einige Ereignisse der Bahn %1 erfasst
Ereignisse löschen?</translation>
    </message>
    <message>
        <source>Max gap %s overflow</source>
        <translation>Max. Abstand %s überschritten</translation>
    </message>
    <message>
        <source>STOP %s annulled!</source>
        <translation>STOP %s annulliert!</translation>
    </message>
    <message>
        <source>STOP %-5.5s</source>
        <translation>STOP %-5.5s</translation>
    </message>
    <message>
        <source>RUN TIME  </source>
        <translation>LAUFZEIT  </translation>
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
        <translation>Laufergebnis</translation>
    </message>
    <message>
        <source>SAMETIME</source>
        <translation>ZEITGLEICH</translation>
    </message>
    <message>
        <source>WINS %s N%u</source>
        <translation>SIEGT %s N%u</translation>
    </message>
    <message>
        <source>Race result</source>
        <translation>Rennergebnis</translation>
    </message>
    <message>
        <source>GAP T %-4.4s</source>
        <comment>Gap Total</comment>
        <translation>GAP T %-4.4s</translation>
    </message>
    <message>
        <source>Number already used</source>
        <translation>Nummer bereits verwendet</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Attention data will be deleted!</source>
        <translation>Achtung, Daten werden gelöscht!</translation>
    </message>
    <message>
        <source>R</source>
        <comment>Run</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>N%u %s</source>
        <translation>N%u %s</translation>
    </message>
    <message>
        <source>Change bib number %1 to %2</source>
        <translation>Startnummer %1 in %2 ändern</translation>
    </message>
    <message>
        <source>Number already exists, substitute it</source>
        <translation>Nummer existiert bereits, ersetzen</translation>
    </message>
    <message>
        <source>Bib number %1 not changed: the race file refused it</source>
        <translation>Startnummer %1 nicht geändert: von der Renndatei abgelehnt</translation>
    </message>
    <message>
        <source>Chronometer ready</source>
        <translation>Chronometer bereit</translation>
    </message>
    <message>
        <source>Result previous run</source>
        <translation>Ergebnis vorheriger Lauf</translation>
    </message>
    <message>
        <source>FALSE START %.4s TRACK</source>
        <translation>FEHLSTART %.4s BAHN</translation>
    </message>
    <message>
        <source>Anticip.: </source>
        <translation>Vorzeit: </translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>RUNDE</translation>
    </message>
    <message>
        <source>Wins %s for disq.</source>
        <translation>%s gewinnt wg. Disq.</translation>
    </message>
    <message>
        <source>Disqualified athletes</source>
        <translation>Disqualifizierte Athleten</translation>
    </message>
    <message>
        <source>Bib number %1 partly changed: the race file refused the rest; check its events</source>
        <translation>Startnummer %1 teilweise geändert: die Renndatei hat den Rest abgelehnt; Ereignisse prüfen</translation>
    </message>
    <message>
        <source>Bib number %1 not changed: the track changed meanwhile</source>
        <translation>Startnummer %1 nicht geändert: die Bahn hat sich inzwischen geändert</translation>
    </message>
    <message>
        <source>Confirm result</source>
        <translation>Ergebnis bestätigen</translation>
    </message>
    <message>
        <source>Apply Max Gap</source>
        <translation>Max. Abstand anwenden</translation>
    </message>
    <message>
        <source>Annul run times</source>
        <translation>Laufzeiten annullieren</translation>
    </message>
    <message>
        <source>Race annulled!</source>
        <translation>Wettkampf annulliert!</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
    </message>
    <message>
        <source>Set penalty to %1</source>
        <translation>Strafe für %1 setzen</translation>
    </message>
    <message>
        <source>Set not arrived %1</source>
        <translation>%1 als nicht angekommen setzen</translation>
    </message>
    <message>
        <source>Annull STOP %1</source>
        <translation>STOP %1 annullieren</translation>
    </message>
    <message>
        <source>PEN STA %1 </source>
        <translation>STR STA %1 </translation>
    </message>
    <message>
        <source>Set penalty false start</source>
        <translation>Strafe Fehlstart setzen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Annul START %1</source>
        <translation>START %1 annullieren</translation>
    </message>
    <message>
        <source>LAP%u %s annulled!</source>
        <translation>LAP%u %s ungültig!</translation>
    </message>
    <message>
        <source>START %s annulled!</source>
        <translation>START %s ungültig!</translation>
    </message>
    <message>
        <source>N%u deleted</source>
        <translation>N%u Storno</translation>
    </message>
    <message>
        <source>N%u not arrived</source>
        <translation>N%u n. im Ziel</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PcOnlineThread</name>
    <message>
        <source>Seq. started</source>
        <translation>Seq. gestartet</translation>
    </message>
    <message>
        <source>Seq. stopped</source>
        <translation>Seq. gestoppt</translation>
    </message>
    <message>
        <source>!!EVENT ALREADY EXIST!!</source>
        <translation>!!EREIGNIS EXISTIERT!!</translation>
    </message>
    <message>
        <source>!!!ATTENTION EVENT ALREADY EXIST!!!</source>
        <translation>!!!ACHTUNG EREIGNIS EXISTIERT BEREITS!!!</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Skip all events</source>
        <translation>Alle Ereignisse überspringen</translation>
    </message>
    <message>
        <source>Annull all events</source>
        <translation>Alle Ereignisse annullieren</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>Repetition time</source>
        <translation>Wiederholzeit</translation>
    </message>
    <message>
        <source>Annul all events</source>
        <translation>Alle Ereignisse annullieren</translation>
    </message>
    <message>
        <source>N.%1 did not finished!
Declare it DNF and pass to the set number</source>
        <translation>Nr. %1 nicht im Ziel!
Als DNF erklären und zur eingegebenen Nummer wechseln</translation>
    </message>
    <message>
        <source>N.%1 did not finished!</source>
        <translation>Nr. %1 nicht im Ziel!</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>Ereignis annullieren</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Declare %1 DNF</source>
        <translation>%1 als DNF erklären</translation>
    </message>
    <message>
        <source>Declare %1 DNS</source>
        <translation>%1 als DNS erklären</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgBaseDual</name>
    <message>
        <source>Qualifications</source>
        <translation>Qualifikation</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>Finale</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>Halbfinale</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>Viertelfinale</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>Achtelfinale</translation>
    </message>
    <message>
        <source>Sixteenths</source>
        <translation>Sechzehntelfinale</translation>
    </message>
    <message>
        <source>Some events acquired
Delete events?</source>
        <translation>Einige Ereignisse erfasst
Ereignisse löschen?</translation>
    </message>
    <message>
        <source>Some events %1 track acquired
Delete events?</source>
        <translation>Einige Ereignisse der Bahn %1 erfasst
Ereignisse löschen?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Verwalten</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgDualTimer</name>
    <message>
        <source>Net times accuracy</source>
        <translation>Genauigkeit Nettozeiten</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Aufrunden &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Abschneiden</translation>
    </message>
    <message>
        <source>Please confirm the entered data</source>
        <translation>Bitte die eingegebenen Daten bestätigen</translation>
    </message>
    <message>
        <source>RED</source>
        <translation>ROT</translation>
    </message>
    <message>
        <source>R</source>
        <comment>RED</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>BLUE</source>
        <translation>BLAU</translation>
    </message>
    <message>
        <source>B</source>
        <comment>BLUE</comment>
        <translation>B</translation>
    </message>
    <message>
        <source>WHITE</source>
        <translation>WEISS</translation>
    </message>
    <message>
        <source>W</source>
        <comment>WHITE</comment>
        <translation>W</translation>
    </message>
    <message>
        <source>GREEN</source>
        <translation>GRÜN</translation>
    </message>
    <message>
        <source>G</source>
        <comment>GREEN</comment>
        <translation>G</translation>
    </message>
    <message>
        <source>YELLOW</source>
        <translation>GELB</translation>
    </message>
    <message>
        <source>Y</source>
        <comment>YELLOW</comment>
        <translation>Y</translation>
    </message>
    <message>
        <source>Run N.%3d</source>
        <translation>Lauf %3d</translation>
    </message>
    <message>
        <source>ATTENTION: STOP already present in memory. Delete STOP</source>
        <translation>ACHTUNG: STOP bereits gespeichert. STOP löschen</translation>
    </message>
    <message>
        <source>ATTENTION: change LAP to STOP</source>
        <translation>ACHTUNG: RUNDE in STOP ändern</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Disable Forer.</source>
        <translation>Vorläufer aus</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>Vorläufer</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Anzeigetafel</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Startlisten</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Ranglisten</translation>
    </message>
    <message>
        <source>- Lap</source>
        <translation>- Runde</translation>
    </message>
    <message>
        <source>+ Lap</source>
        <translation>+ Runde</translation>
    </message>
    <message>
        <source>Set DNF</source>
        <translation>DNF setzen</translation>
    </message>
    <message>
        <source>Disqualify</source>
        <translation>Disqualifizieren</translation>
    </message>
    <message>
        <source>Clear run</source>
        <translation>Lauf löschen</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Start
List</source>
        <translation>Start-
liste</translation>
    </message>
    <message>
        <source>Locked
Events</source>
        <translation>Gesperrte
Ereignisse</translation>
    </message>
    <message>
        <source>LCK
Event</source>
        <translation>LCK
Ereignis</translation>
    </message>
    <message>
        <source>Fast
Edit</source>
        <translation>Schnell-
bearb.</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgParallelSlalom</name>
    <message>
        <source>RED</source>
        <translation>ROT</translation>
    </message>
    <message>
        <source>BLUE</source>
        <translation>BLAU</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>Genauigkeit Nettozeiten</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Aufrunden &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Abschneiden</translation>
    </message>
    <message>
        <source>Run N.%1</source>
        <translation>Lauf Nr.%1</translation>
    </message>
    <message>
        <source>Please confirm the entered data</source>
        <translation>Bitte die eingegebenen Daten bestätigen</translation>
    </message>
    <message>
        <source>Max gap %6.6s overflow</source>
        <translation>Max. Abstand %6.6s überschritten</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgPcOnline</name>
    <message>
        <source>Max passage time [s]</source>
        <translation type="vanished">Max. Durchfahrtszeit [s]</translation>
    </message>
    <message>
        <source>Confirm time</source>
        <translation type="vanished">Bestätigungszeit</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>Genauigkeit Nettozeiten</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Aufrunden &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Abschneiden</translation>
    </message>
    <message>
        <source>Can&apos;t edit annulled event</source>
        <translation>Annulliertes Ereignis kann nicht bearbeitet werden</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Fehler bei der Zeiteingabe</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>Fehler bei der Datumseingabe</translation>
    </message>
    <message>
        <source>Error in inserting number</source>
        <translation>Fehler bei der Nummerneingabe</translation>
    </message>
    <message>
        <source>ANNULLED</source>
        <translation>ANNULLIERT</translation>
    </message>
    <message>
        <source>ANN</source>
        <translation>ANN</translation>
    </message>
    <message>
        <source>DID NOT FINISHED</source>
        <translation>NICHT IM ZIEL</translation>
    </message>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>DID NOT STARTED</source>
        <translation>NICHT GESTARTET</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>START SEQ</source>
        <translation>SEQ START</translation>
    </message>
    <message>
        <source>STOP SEQ</source>
        <translation>SEQ STOPP</translation>
    </message>
    <message>
        <source>SKIPPED</source>
        <translation>AUSGELASSEN</translation>
    </message>
    <message>
        <source>SK</source>
        <translation>SK</translation>
    </message>
    <message>
        <source>LAP 1</source>
        <translation>RUNDE 1</translation>
    </message>
    <message>
        <source>L1</source>
        <translation>R1</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgShowJumping</name>
    <message>
        <source>One</source>
        <translation>Eins</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>Ereignis annullieren</translation>
    </message>
    <message>
        <source>Delete Event</source>
        <translation>Ereignis löschen</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Clear Run</source>
        <translation>Lauf leeren</translation>
    </message>
    <message>
        <source>Delete Athlete</source>
        <translation>Athlet löschen</translation>
    </message>
    <message>
        <source>Out of Race</source>
        <translation>Ausgeschieden</translation>
    </message>
    <message>
        <source>Dis. OutOfRace</source>
        <translation>Ausgesch. aufh.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Ins. Start Time</source>
        <translation>Startzeit eing.</translation>
    </message>
    <message>
        <source>Ins. Stop Time</source>
        <translation>Stoppzeit eing.</translation>
    </message>
    <message>
        <source>Correct Phase1</source>
        <translation>Phase1 korrigieren</translation>
    </message>
    <message>
        <source>Mod. Stop Time</source>
        <translation>Stoppzeit ändern</translation>
    </message>
    <message>
        <source>Handle LCK Ev.</source>
        <translation>Gesp. Ereig. verw.</translation>
    </message>
    <message>
        <source>Handle Last LCK</source>
        <translation>Letztes gesp. verw.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Einzeln</translation>
    </message>
    <message>
        <source>Two phases (single score)</source>
        <translation>Zwei Phasen (eine Wertung)</translation>
    </message>
    <message>
        <source>Two phases (two scores)</source>
        <translation>Zwei Phasen (zwei Wertungen)</translation>
    </message>
    <message>
        <source>Consecutive Barrage</source>
        <translation>Direktes Stechen</translation>
    </message>
    <message>
        <source>Race to point</source>
        <translation>Punktespringen</translation>
    </message>
    <message>
        <source>Race to point (take delet.)</source>
        <translation>Punktespringen (mit gelöschten)</translation>
    </message>
    <message>
        <source>Back to race</source>
        <translation>Zurück zur Prüfung</translation>
    </message>
    <message>
        <source>Start
List</source>
        <translation>Start-
liste</translation>
    </message>
    <message>
        <source>Locked
Events</source>
        <translation>Gesperrte
Ereignisse</translation>
    </message>
    <message>
        <source>Custom
Time C.</source>
        <translation>Benutzerdef.
Zeitkorr.</translation>
    </message>
    <message>
        <source>Custom
Points</source>
        <translation>Benutzerdef.
Punkte</translation>
    </message>
    <message>
        <source>Custom
Penalty</source>
        <translation>Benutzerdef.
Strafe</translation>
    </message>
    <message>
        <source>END COUNTDOWN!</source>
        <translation>COUNTDOWN ENDE!</translation>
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
        <translation>Genauigkeit Nettozeiten</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Aufrunden &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Abschneiden</translation>
    </message>
    <message>
        <source>Code and name of a sequence cannot contain &apos;;&apos; or line breaks</source>
        <translation>Code und Name einer Sequenz dürfen weder &apos;;&apos; noch Zeilenumbrüche enthalten</translation>
    </message>
    <message>
        <source>The code is already used by another sequence</source>
        <translation>Der Code wird bereits von einer anderen Sequenz verwendet</translation>
    </message>
    <message>
        <source>: sequences not saved</source>
        <translation>: Sequenzen nicht gespeichert</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgSingleStart</name>
    <message>
        <source>Confirm bib number at start</source>
        <translation>Startnummer am Start bestätigen</translation>
    </message>
    <message>
        <source>Confirm bib number at intermediate</source>
        <translation>Startnummer an der Zwischenzeit bestätigen</translation>
    </message>
    <message>
        <source>Confirm bib number at arrival</source>
        <translation>Startnummer im Ziel bestätigen</translation>
    </message>
    <message>
        <source>Please confirm the entered data</source>
        <translation>Bitte die eingegebenen Daten bestätigen</translation>
    </message>
    <message>
        <source>No category</source>
        <translation>Keine Kategorie</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Insert category</source>
        <translation>Kategorie eingeben</translation>
    </message>
    <message>
        <source>DONE!</source>
        <translation>ERLEDIGT!</translation>
    </message>
    <message>
        <source>Error to set category!</source>
        <translation>Fehler beim Setzen der Kategorie!</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>Genauigkeit Nettozeiten</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Abschneiden</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Aufrunden &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Round off chrono.=Yes</source>
        <translation>Uhrzeit runden=Ja</translation>
    </message>
    <message>
        <source>Added rank %1 on displayboard</source>
        <translation>Rang %1 zur Anzeigetafel hinzugefügt</translation>
    </message>
    <message>
        <source>Confirm bib number in start</source>
        <translation>Startnummer am Start bestätigen</translation>
    </message>
    <message>
        <source>Edit events</source>
        <translation>Ereign. bearbeiten</translation>
    </message>
    <message>
        <source>Autoskip</source>
        <translation>Autoskip</translation>
    </message>
    <message>
        <source>Semi-autoskip</source>
        <translation>Halb-Autoskip</translation>
    </message>
    <message>
        <source>Skip all</source>
        <translation>Alle überspringen</translation>
    </message>
    <message>
        <source>No autoskip</source>
        <translation>Kein Autoskip</translation>
    </message>
    <message>
        <source>Skipped lap</source>
        <translation>Fehlende Runde</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Lap DNF</source>
        <translation>Runde DNF</translation>
    </message>
    <message>
        <source>Start light</source>
        <translation>Startampel</translation>
    </message>
    <message>
        <source>Laps: manual</source>
        <translation>Runden: manuell</translation>
    </message>
    <message>
        <source>Laps: auto</source>
        <translation>Runden: auto</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>RUNDE</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOPP</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>Skip START</source>
        <translation>START übersp.</translation>
    </message>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>Skip STOP</source>
        <translation>STOPP übersp.</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgSwimming</name>
    <message>
        <source>Qualifications</source>
        <translation>Qualifikation</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>Achtelfinale</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>Viertelfinale</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>Halbfinale</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>Finale</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serien</translation>
    </message>
    <message>
        <source>Men</source>
        <translation>Herren</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>Damen</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>Mixed</translation>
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
        <translation>G</translation>
    </message>
    <message>
        <source>Crawl</source>
        <translation>Kraul</translation>
    </message>
    <message>
        <source>Frog</source>
        <translation>Brust</translation>
    </message>
    <message>
        <source>Backstroke</source>
        <translation>Rücken</translation>
    </message>
    <message>
        <source>Butterfly</source>
        <translation>Schmetterling</translation>
    </message>
    <message>
        <source>Dolphin</source>
        <translation>Delfin</translation>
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
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Touchpad</source>
        <translation>Anschlagplatte</translation>
    </message>
    <message>
        <source>StartPad</source>
        <translation>Startblock</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Lane</source>
        <translation>Bahn</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>Genauigkeit Nettozeiten</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Aufrunden &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Abschneiden</translation>
    </message>
    <message>
        <source>Session configuration</source>
        <translation>Sitzungskonfiguration</translation>
    </message>
    <message>
        <source>Lanes not in use:</source>
        <translation>Nicht benutzte Bahnen:</translation>
    </message>
    <message>
        <source>Error in inserting value in Pool Length</source>
        <translation>Fehler bei Werteingabe Beckenlänge</translation>
    </message>
    <message>
        <source>Error in inserting value in %1</source>
        <translation>Fehler bei Werteingabe in %1</translation>
    </message>
    <message>
        <source>Distance[m]</source>
        <translation>Distanz[m]</translation>
    </message>
    <message>
        <source># Impulses</source>
        <translation># Impulse</translation>
    </message>
    <message>
        <source>Laps</source>
        <translation>Rdn.</translation>
    </message>
    <message>
        <source>Rearm [s]</source>
        <translation>Reset [s]</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Increase Heat</source>
        <translation>Lauf vor</translation>
    </message>
    <message>
        <source>Decrease Heat</source>
        <translation>Lauf zurück</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Inverted</source>
        <translation>Invers</translation>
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
        <translation>NICHT IM ZIEL</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>DID NOT STARTED</source>
        <translation>NICHT GESTARTET</translation>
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
        <translation>Backup ausgel.</translation>
    </message>
    <message>
        <source>SK</source>
        <translation>SK</translation>
    </message>
    <message>
        <source>SKIPPED</source>
        <translation>AUSGEL.</translation>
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
        <translation>Tastatur</translation>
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
        <translation>Annulliert: n. änderbar</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Fehler bei Zeiteingabe</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>WK</translation>
    </message>
    <message>
        <source>Can&apos;t delete this event</source>
        <translation>Dieses Ereignis kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgTraining</name>
    <message>
        <source>Net times accuracy</source>
        <translation>Genauigkeit Nettozeiten</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Aufrunden &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Abschneiden</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Printer</name>
    <message>
        <source>TD</source>
        <comment>2 LETTERS Time of day</comment>
        <translation>TZ</translation>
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
        <translation>ER</translation>
    </message>
    <message>
        <source>CC</source>
        <comment>2 LETTERS Chrono correction</comment>
        <translation>ZK</translation>
    </message>
    <message>
        <source>SK</source>
        <comment>2 LETTERS Skipped</comment>
        <translation>SK</translation>
    </message>
    <message>
        <source>SL</source>
        <comment>2 LETTERS Skipped Lap</comment>
        <translation>FR</translation>
    </message>
    <message>
        <source>DQ</source>
        <comment>2 LETTERS Disqualified</comment>
        <translation>DQ</translation>
    </message>
    <message>
        <source>CN</source>
        <comment>2 LETTERS Chrono without number</comment>
        <translation>ON</translation>
    </message>
    <message>
        <source>AS</source>
        <comment>2 LETTERS Autostart</comment>
        <translation>AS</translation>
    </message>
    <message>
        <source>TG</source>
        <comment>2 LETTERS Group start</comment>
        <translation>GS</translation>
    </message>
    <message>
        <source>FO</source>
        <comment>2 LETTERS Forerunner</comment>
        <translation>VL</translation>
    </message>
    <message>
        <source>St</source>
        <comment>2 LETTERS Swimming start</comment>
        <translation>St</translation>
    </message>
    <message>
        <source>MG</source>
        <comment>2 LETTERS Missed gate</comment>
        <translation>TF</translation>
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
        <translation>TORF </translation>
    </message>
    <message>
        <source>MG</source>
        <comment>2 LETTERS MISSED GATE</comment>
        <translation>TF</translation>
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
        <translation>RND G</translation>
    </message>
    <message>
        <source>LG</source>
        <comment>2 LETTERS LAP GENERIC</comment>
        <translation>RG</translation>
    </message>
    <message>
        <source>STOP </source>
        <comment>5 LETTERS STOP</comment>
        <translation>STOPP</translation>
    </message>
    <message>
        <source>SP</source>
        <comment>2 LETTERS STOP</comment>
        <translation>SP</translation>
    </message>
    <message>
        <source>%1.1s%sR%s%s%c</source>
        <comment>Run</comment>
        <translation>%1.1s%sL%s%s%c</translation>
    </message>
    <message>
        <source>T</source>
        <comment>Tube</comment>
        <translation>S</translation>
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
        <translation>#%-5.1lld L%-2.1dP%d</translation>
    </message>
    <message>
        <source>#%-5.1lld R%-3.1lld</source>
        <comment>Run</comment>
        <translation>#%-5.1lld L%-3.1lld</translation>
    </message>
    <message>
        <source>%2.2s Ht%-3.1d </source>
        <comment>Heat</comment>
        <translation>%2.2s Lf%-3.1d </translation>
    </message>
    <message>
        <source>%2.2s Ln%-3.1u </source>
        <comment>Lane</comment>
        <translation>%2.2s Bn%-3.1u </translation>
    </message>
    <message>
        <source>F %-5.1u </source>
        <comment>Forerunner</comment>
        <translation>V %-5.1u </translation>
    </message>
    <message>
        <source>N %-5.1u </source>
        <comment>Number</comment>
        <translation>N %-5.1u </translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>Vorläufer</translation>
    </message>
    <message>
        <source> Run   N.%-3u</source>
        <translation> Lauf  N.%-3u</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>ASpe</source>
        <comment>ASpe is Average speed</comment>
        <translation>VDur</translation>
    </message>
    <message>
        <source>   LAP  F </source>
        <translation>   RND  F </translation>
    </message>
    <message>
        <source>RSpe</source>
        <comment>RSpe is Radio speed</comment>
        <translation>VFnk</translation>
    </message>
    <message>
        <source>   Ts%6.6s      </source>
        <comment>Ts is Time speed</comment>
        <translation>   Ts%6.6s      </translation>
    </message>
    <message>
        <source>LSpe</source>
        <comment>LSpe is lap speed</comment>
        <translation>VRnd</translation>
    </message>
    <message>
        <source>   SLR%1-</source>
        <comment>SPLIT RUN</comment>
        <translation>   ZZL%1-</translation>
    </message>
    <message>
        <source>   SLR%1 </source>
        <comment>SPLIT RUN</comment>
        <translation>   ZZL%1 </translation>
    </message>
    <message>
        <source>   SLT%1-</source>
        <comment>SPLIT TOTAL</comment>
        <translation>   ZZG%1-</translation>
    </message>
    <message>
        <source>   SLT%1 </source>
        <comment>SPLIT TOTAL</comment>
        <translation>   ZZG%1 </translation>
    </message>
    <message>
        <source>%sR-</source>
        <comment>R is Run</comment>
        <translation>%sL-</translation>
    </message>
    <message>
        <source>%sR </source>
        <comment>R is Run</comment>
        <translation>%sL </translation>
    </message>
    <message>
        <source>%sT-</source>
        <comment>T is Total</comment>
        <translation>%sG-</translation>
    </message>
    <message>
        <source>%sT </source>
        <comment>T is Total</comment>
        <translation>%sG </translation>
    </message>
    <message>
        <source>   STOP </source>
        <translation>   STOP </translation>
    </message>
    <message>
        <source>   SPLT </source>
        <translation>   ZWZ  </translation>
    </message>
    <message>
        <source>               %+d dd</source>
        <comment>Days</comment>
        <translation>               %+d Tg</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Names printout</source>
        <translation>Ausdruck Namen</translation>
    </message>
    <message>
        <source>Nation printout</source>
        <translation>Ausdruck Nationen</translation>
    </message>
    <message>
        <source>Printer is out of paper</source>
        <translation>Drucker hat kein Papier</translation>
    </message>
    <message>
        <source>Printer has head up</source>
        <translation>Druckkopf ist angehoben</translation>
    </message>
    <message>
        <source>Printer temperature error</source>
        <translation>Temperaturfehler des Druckers</translation>
    </message>
    <message>
        <source>Printer hardware error</source>
        <translation>Hardwarefehler des Druckers</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Error printing events</source>
        <translation>Fehler beim Drucken der Ereignisse</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Gr</source>
        <comment>Group</comment>
        <translation>Gr</translation>
    </message>
    <message>
        <source>Race name</source>
        <translation>Wettkampfname</translation>
    </message>
    <message>
        <source>Race date</source>
        <translation>Wettkampfdatum</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>RANKING</source>
        <translation>RANGLISTE</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Bahn</translation>
    </message>
    <message>
        <source>Elim. after Ph.1</source>
        <translation>Ausg. nach Ph. 1</translation>
    </message>
    <message>
        <source>Disqualified</source>
        <translation>Disqualifiziert</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Gelöscht</translation>
    </message>
    <message>
        <source>Not Started</source>
        <translation>Nicht gestartet</translation>
    </message>
    <message>
        <source>Not Finished</source>
        <translation>Nicht beendet</translation>
    </message>
    <message>
        <source> Num  Run   </source>
        <translation> Nr.  Lauf  </translation>
    </message>
    <message>
        <source> Num </source>
        <translation> Nr. </translation>
    </message>
    <message>
        <source>Challenge</source>
        <translation>Duell</translation>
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
        <translation>              Zeit </translation>
    </message>
    <message>
        <source>Rnk  Num      Time </source>
        <translation>Pl.  Nr.      Zeit </translation>
    </message>
    <message>
        <source>Lap F</source>
        <translation>Runde Z</translation>
    </message>
    <message>
        <source>Lap %3.1u</source>
        <translation>Runde %3.1u</translation>
    </message>
    <message>
        <source>Rnk  Num   Speed[%s]</source>
        <translation>Pl.  Nr.  Geschw[%s]</translation>
    </message>
    <message>
        <source>Rnk  Run    Points</source>
        <translation>Pl.  Lauf   Punkte</translation>
    </message>
    <message>
        <source>Rnk  Run    Penalty</source>
        <translation>Pl.  Lauf    Strafe</translation>
    </message>
    <message>
        <source>Rnk  Run      Time </source>
        <translation>Pl.  Lauf     Zeit </translation>
    </message>
    <message>
        <source>            Points</source>
        <translation>            Punkte</translation>
    </message>
    <message>
        <source>            Penalty</source>
        <translation>             Strafe</translation>
    </message>
    <message>
        <source>Rnk  Num     Run   </source>
        <translation>Pl.  Nr.     Lauf  </translation>
    </message>
    <message>
        <source>Rnk  Num    Points</source>
        <translation>Pl.  Nr.    Punkte</translation>
    </message>
    <message>
        <source>Rnk  Num    Penalty</source>
        <translation>Pl.  Nr.     Strafe</translation>
    </message>
    <message>
        <source>Speed Base     %u</source>
        <translation>Messbasis      %u</translation>
    </message>
    <message>
        <source>Speed Base:START-STOP</source>
        <translation>Messbasis:START-STOP</translation>
    </message>
    <message>
        <source>Speed Base:START</source>
        <translation>Messbasis:START</translation>
    </message>
    <message>
        <source>Speed Base:STOP</source>
        <translation>Messbasis:STOP</translation>
    </message>
    <message>
        <source>Error printing ranking</source>
        <translation>Fehler beim Drucken der Rangliste</translation>
    </message>
    <message>
        <source>Date: </source>
        <translation>Datum: </translation>
    </message>
    <message>
        <source>Not assigned</source>
        <translation>Nicht zugewiesen</translation>
    </message>
    <message>
        <source>Starting List</source>
        <translation>Startliste</translation>
    </message>
    <message>
        <source>Error printing stating list</source>
        <translation>Fehler beim Drucken der Startliste</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Not started</source>
        <translation>Nicht gestartet</translation>
    </message>
    <message>
        <source>Not arrived</source>
        <translation>Nicht im Ziel</translation>
    </message>
    <message>
        <source>First arrived</source>
        <translation>Erster im Ziel</translation>
    </message>
    <message>
        <source>Last arrived</source>
        <translation>Letzter im Ziel</translation>
    </message>
    <message>
        <source>Registered</source>
        <translation>Gemeldet</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Gestartet</translation>
    </message>
    <message>
        <source>Arrived</source>
        <translation>Im Ziel</translation>
    </message>
    <message>
        <source>Classified</source>
        <translation>Gewertet</translation>
    </message>
    <message>
        <source>   %sR-</source>
        <comment>R is Run</comment>
        <translation>   %sL-</translation>
    </message>
    <message>
        <source>   %sR </source>
        <comment>R is Run</comment>
        <translation>   %sL </translation>
    </message>
    <message>
        <source>First place</source>
        <translation>Erster Platz</translation>
    </message>
    <message>
        <source>RACE STATISTICS</source>
        <translation>WETTKAMPFSTATISTIK</translation>
    </message>
    <message>
        <source>Error printing statistics</source>
        <translation>Fehler beim Drucken der Statistik</translation>
    </message>
    <message>
        <source> START  |</source>
        <translation> START  |</translation>
    </message>
    <message>
        <source> MANUAL |</source>
        <translation> MANUELL|</translation>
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
        <translation>Eing. Start</translation>
    </message>
    <message>
        <source>Line  Lap  </source>
        <translation>Eing. Runde</translation>
    </message>
    <message>
        <source>Line  Stop </source>
        <translation>Eing. Stopp</translation>
    </message>
    <message>
        <source>Line  Aux  </source>
        <translation>Eing. Aux  </translation>
    </message>
    <message>
        <source>Noise filter</source>
        <translation>Störfilter</translation>
    </message>
    <message>
        <source>MAIN LINES</source>
        <translation>HAUPTEINGÄNGE</translation>
    </message>
    <message>
        <source>Line  | Logic  | Tdis</source>
        <translation>Eing. | Logik  | Tdis</translation>
    </message>
    <message>
        <source>SPEED BASE</source>
        <translation>GESCHW.-BASIS</translation>
    </message>
    <message>
        <source>Speed base range</source>
        <translation>Bereich Geschw.-Basis</translation>
    </message>
    <message>
        <source>Kilometer/Meter</source>
        <translation>Kilometer/Meter</translation>
    </message>
    <message>
        <source>Meter/Centimeter</source>
        <translation>Meter/Zentimeter</translation>
    </message>
    <message>
        <source>Accu.Net Times</source>
        <translation>Genauigk.Netto</translation>
    </message>
    <message>
        <source>IAAF Rule</source>
        <translation>IAAF-Regel</translation>
    </message>
    <message>
        <source>Round up method&gt;=.%1.1u</source>
        <translation>Aufrundung &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Round off method</source>
        <translation>Abschneidemethode</translation>
    </message>
    <message>
        <source>Round off Chrono: </source>
        <translation>Uhrzeit runden: </translation>
    </message>
    <message>
        <source>Show net Times</source>
        <translation>Nettozeiten zeigen</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>Groups Structure</source>
        <translation>Gruppenstruktur</translation>
    </message>
    <message>
        <source>from %5.1lld to %5.1lld</source>
        <translation>von %5.1lld bis %5.1lld</translation>
    </message>
    <message>
        <source>Groups not defined</source>
        <translation>Keine Gruppen definiert</translation>
    </message>
    <message>
        <source>Computer A Serial</source>
        <translation>Computer A seriell</translation>
    </message>
    <message>
        <source>Computer B Serial</source>
        <translation>Computer B seriell</translation>
    </message>
    <message>
        <source>Computer USB Serial</source>
        <translation>Computer USB seriell</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Server TCP</source>
        <translation>TCP-Server</translation>
    </message>
    <message>
        <source>&apos;START&apos; control</source>
        <translation>Steuerung &apos;START&apos;</translation>
    </message>
    <message>
        <source>&apos;LAP&apos; control</source>
        <translation>Steuerung &apos;LAP&apos;</translation>
    </message>
    <message>
        <source>&apos;STOP&apos; control</source>
        <translation>Steuerung &apos;STOP&apos;</translation>
    </message>
    <message>
        <source>&apos;AUX&apos; control</source>
        <translation>Steuerung &apos;AUX&apos;</translation>
    </message>
    <message>
        <source>QIVPRO CONFIGURATION</source>
        <translation>QIVPRO KONFIGURATION</translation>
    </message>
    <message>
        <source>SOFTWARE CONFIGURATION</source>
        <translation>SOFTWARE-KONFIGURATION</translation>
    </message>
    <message>
        <source>Times of day printout</source>
        <translation>Tageszeit drucken</translation>
    </message>
    <message>
        <source>END QIVPRO CONFIG.</source>
        <translation>ENDE QIVPRO KONFIG.</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>Genauigkeit Nettozeiten</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Aufrunden &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Abschneiden</translation>
    </message>
    <message>
        <source>Round off chrono.=Yes</source>
        <translation>Uhrzeit runden=Ja</translation>
    </message>
    <message>
        <source>HARDWARE CONFIGURATION</source>
        <translation>HARDWARE-KONFIGURATION</translation>
    </message>
    <message>
        <source>SERIAL PORT CONFIG.</source>
        <translation>KONFIG. SERIELLE PORTS</translation>
    </message>
    <message>
        <source>Speed=</source>
        <translation>Baudrate=</translation>
    </message>
    <message>
        <source>On-Line Data</source>
        <translation>Online-Daten</translation>
    </message>
    <message>
        <source>Off-Line Data</source>
        <translation>Offline-Daten</translation>
    </message>
    <message>
        <source>Tick out</source>
        <translation>Taktausgang</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>LINES CONFIGURATION</source>
        <translation>EINGANGSKONFIGURATION</translation>
    </message>
    <message>
        <source>KEYS </source>
        <translation>TASTEN </translation>
    </message>
    <message>
        <source>Line  | Logic </source>
        <translation>Eing. | Logik </translation>
    </message>
    <message>
        <source>Keys activity</source>
        <translation>Tastenaktivität</translation>
    </message>
    <message>
        <source>No lines associated</source>
        <translation>Keine Eing. zugeordnet</translation>
    </message>
    <message>
        <source>Config. Lines N/O N/C</source>
        <translation>Konfig. Eing. N/O N/C</translation>
    </message>
    <message>
        <source> Norm.Closed</source>
        <translation> Öffner</translation>
    </message>
    <message>
        <source> Norm.Open</source>
        <translation> Schließer</translation>
    </message>
    <message>
        <source>Start |</source>
        <translation>Start |</translation>
    </message>
    <message>
        <source>Lap   |</source>
        <translation>Runde |</translation>
    </message>
    <message>
        <source>Stop  |</source>
        <translation>Stopp |</translation>
    </message>
    <message>
        <source>Aux   |</source>
        <translation>Aux   |</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>of </source>
        <translation>vom </translation>
    </message>
    <message>
        <source>Brevane Ch.</source>
        <translation>Brevane Kan.</translation>
    </message>
    <message>
        <source>Group Id</source>
        <translation>Gruppen-ID</translation>
    </message>
    <message>
        <source>Runs excluded for</source>
        <translation>Ausgeschl. Läufe für</translation>
    </message>
    <message>
        <source>Total time calculation</source>
        <translation>Gesamtzeitberechnung</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Läufe</translation>
    </message>
    <message>
        <source>No runs excluded</source>
        <translation>Keine Läufe ausgeschl.</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>    SYNCHRONIZED         </source>
        <translation>    SYNCHRONISIERT       </translation>
    </message>
    <message>
        <source>  SYNCHRONIZATION TEST</source>
        <translation>  SYNCHRONISATIONSTEST</translation>
    </message>
    <message>
        <source>Diff. full minute:</source>
        <translation>Diff. volle Minute:</translation>
    </message>
    <message>
        <source>AVERAGE SPEED BASE</source>
        <translation>MITTLERE GESCHW.-BASIS</translation>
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
        <translation>L.Rd</translation>
    </message>
    <message>
        <source>L.TrF-Stop</source>
        <comment>Length Final Trial</comment>
        <translation>L.PrF-Stop</translation>
    </message>
    <message>
        <source>L.LapF-Stop</source>
        <comment>Length Final Lap</comment>
        <translation>L.RdF-Stop</translation>
    </message>
    <message>
        <source>Nothing definited Base</source>
        <translation>Keine Basis definiert</translation>
    </message>
    <message>
        <source>L.Split</source>
        <comment>Length Split</comment>
        <translation>L.Zwisch.</translation>
    </message>
    <message>
        <source>RADIO SPEED BASE</source>
        <translation>FUNK-GESCHW.-BASIS</translation>
    </message>
    <message>
        <source>L.Start:%um %ucm</source>
        <translation>L.Start:%um %ucm</translation>
    </message>
    <message>
        <source>L.Lap:%lum %lucm</source>
        <translation>L.Rd:%lum %lucm</translation>
    </message>
    <message>
        <source>Stop:%um %ucm</source>
        <translation>Stop:%um %ucm</translation>
    </message>
    <message>
        <source>No defined basis</source>
        <translation>Keine Basis definiert</translation>
    </message>
    <message>
        <source>Special length</source>
        <translation>Sonderlänge</translation>
    </message>
    <message>
        <source>L.Lap</source>
        <translation>L.Rd</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>Rangliste</translation>
    </message>
    <message>
        <source>AUTOMATIC START LIST</source>
        <translation>AUTOMATISCHE STARTLISTE</translation>
    </message>
    <message>
        <source>DISPLAYB. CONFIGURATION</source>
        <translation>ANZEIGETAFEL-KONFIG.</translation>
    </message>
    <message>
        <source>Visualization pause</source>
        <translation>Anzeigepause</translation>
    </message>
    <message>
        <source>STOP  </source>
        <translation>STOPP </translation>
    </message>
    <message>
        <source>LAP   </source>
        <translation>RUNDE </translation>
    </message>
    <message>
        <source>Virtual Scoreboard</source>
        <translation>Virtuelle Anzeigetafel</translation>
    </message>
    <message>
        <source>ADDRESS: %2u</source>
        <translation>ADRESSE: %2u</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Einzeln</translation>
    </message>
    <message>
        <source>2, single score</source>
        <translation>2, eine Wertung</translation>
    </message>
    <message>
        <source>2, two scores</source>
        <translation>2, zwei Wertungen</translation>
    </message>
    <message>
        <source>Consecutive Barrage</source>
        <translation>Direktes Stechen</translation>
    </message>
    <message>
        <source>Second phase</source>
        <translation>Zweite Phase</translation>
    </message>
    <message>
        <source>First phase</source>
        <translation>Erste Phase</translation>
    </message>
    <message>
        <source>Point 2nd/Time 1st phase</source>
        <translation>Punkte 2./Zeit 1. Phase</translation>
    </message>
    <message>
        <source>Optimal time one side</source>
        <translation>Idealzeit eine Seite</translation>
    </message>
    <message>
        <source>Optimal time two sides</source>
        <translation>Idealzeit zwei Seiten</translation>
    </message>
    <message>
        <source>Time &amp; penalties at the begin</source>
        <translation>Zeit &amp; Strafen am Anfang</translation>
    </message>
    <message>
        <source>Time &amp; penalties at the end</source>
        <translation>Zeit &amp; Strafen am Ende</translation>
    </message>
    <message>
        <source>Only penalties at the begin</source>
        <translation>Nur Strafen am Anfang</translation>
    </message>
    <message>
        <source>Only penalties at the end</source>
        <translation>Nur Strafen am Ende</translation>
    </message>
    <message>
        <source>Only time at the begin</source>
        <translation>Nur Zeit am Anfang</translation>
    </message>
    <message>
        <source>Only time at the end</source>
        <translation>Nur Zeit am Ende</translation>
    </message>
    <message>
        <source>Times of Day printout</source>
        <translation>Tageszeit drucken</translation>
    </message>
    <message>
        <source>every event</source>
        <translation>bei jedem Ereignis</translation>
    </message>
    <message>
        <source>Auto lines block after every event</source>
        <translation>Autom. Eingangssperre nach jedem Ereignis</translation>
    </message>
    <message>
        <source>Auto Research mode</source>
        <translation>Modus autom. Suche</translation>
    </message>
    <message>
        <source>next start</source>
        <translation>nächster Start</translation>
    </message>
    <message>
        <source>Auto Research arriv.</source>
        <translation>Autom. Suche Ziel</translation>
    </message>
    <message>
        <source>Auto Assign arrivals</source>
        <translation>Ziel autom. zuweisen</translation>
    </message>
    <message>
        <source>Last lap Relay</source>
        <translation>Letzte Runde Staffel</translation>
    </message>
    <message>
        <source>&apos;LCK&apos; Keys activity</source>
        <translation>Tastenaktivität &apos;LCK&apos;</translation>
    </message>
    <message>
        <source>Delete event</source>
        <translation>Ereignis löschen</translation>
    </message>
    <message>
        <source>Keep events</source>
        <translation>Ereignisse behalten</translation>
    </message>
    <message>
        <source>Print intermed.</source>
        <translation>Zwischenz. drucken</translation>
    </message>
    <message>
        <source>at arrival</source>
        <translation>beim Zieleinlauf</translation>
    </message>
    <message>
        <source>Take previous laps:Yes</source>
        <translation>Vorherige Runden übern.:Ja</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>Holdoff time</source>
        <translation>Sperrzeit</translation>
    </message>
    <message>
        <source>Stop chrono after arrival number</source>
        <translation>Uhr stoppen nach Zieleinlauf Nr.</translation>
    </message>
    <message>
        <source>Stop Displayboard after first</source>
        <translation>Anzeigetafel nach 1. stoppen</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Print only split time</source>
        <translation>Nur Zwischenzeit drucken</translation>
    </message>
    <message>
        <source>START like STOP event</source>
        <translation>START wie STOP-Ereignis</translation>
    </message>
    <message>
        <source>Auto confirm after STOP</source>
        <translation>Autom. bestätigen nach STOP</translation>
    </message>
    <message>
        <source>Print net times</source>
        <translation>Nettozeiten drucken</translation>
    </message>
    <message>
        <source>at new race</source>
        <translation>bei neuem Rennen</translation>
    </message>
    <message>
        <source>Start Confirm Time</source>
        <translation>Bestät.zeit Start</translation>
    </message>
    <message>
        <source>Lap Confirm Time</source>
        <translation>Bestät.zeit Runde</translation>
    </message>
    <message>
        <source>Stop Confirm Time</source>
        <translation>Bestät.zeit Stopp</translation>
    </message>
    <message>
        <source>Discard half turn</source>
        <translation>Halbe Runde verwerfen</translation>
    </message>
    <message>
        <source>Number of events (Lap&gt;&gt;Stop)</source>
        <translation>Anz. Ereignisse (Runde&gt;&gt;Stopp)</translation>
    </message>
    <message>
        <source>Set auto max gap</source>
        <translation>Max. Abstand autom.</translation>
    </message>
    <message>
        <source>Max gap</source>
        <translation>Max. Abstand</translation>
    </message>
    <message>
        <source>START Setup</source>
        <translation>START-Einstellung</translation>
    </message>
    <message>
        <source>Divided</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Unique</source>
        <translation>Gemeinsam</translation>
    </message>
    <message>
        <source>Not present</source>
        <translation>Nicht vorhanden</translation>
    </message>
    <message>
        <source>Max passage time [s]</source>
        <translation>Max. Durchfahrtszeit [s]</translation>
    </message>
    <message>
        <source>Confirm time</source>
        <translation>Bestätigungszeit</translation>
    </message>
    <message>
        <source>Concourse</source>
        <translation>Prüfungsart</translation>
    </message>
    <message>
        <source>Phase 2</source>
        <translation>Phase 2</translation>
    </message>
    <message>
        <source>Finish signal</source>
        <translation>Zielsignal</translation>
    </message>
    <message>
        <source>Ph1 finish sig.</source>
        <translation>Ph1 Zielsignal</translation>
    </message>
    <message>
        <source>Ph2 start sig.</source>
        <translation>Ph2 Startsignal</translation>
    </message>
    <message>
        <source>Visualize penalty on displayboard</source>
        <translation>Strafe auf Anzeigetafel zeigen</translation>
    </message>
    <message>
        <source>Delete after first phase</source>
        <translation>Ausscheiden nach Phase 1</translation>
    </message>
    <message>
        <source>Take point for 2nd phase</source>
        <translation>Punkte in 2. Phase übernehmen</translation>
    </message>
    <message>
        <source>Take penalty for 2nd phase</source>
        <translation>Strafe in 2. Phase übernehmen</translation>
    </message>
    <message>
        <source>Points Ranking</source>
        <translation>Rangliste Punkte</translation>
    </message>
    <message>
        <source>Penalty Ranking</source>
        <translation>Rangliste Strafen</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Absteigend</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Aufsteigend</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank</source>
        <translation>Gleiche Strafe - gleicher Rang</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank (First Phase)</source>
        <translation>Gleiche Strafe - gleicher Rang (1. Phase)</translation>
    </message>
    <message>
        <source>Start without countdown</source>
        <translation>Start ohne Countdown</translation>
    </message>
    <message>
        <source>Point accuracy</source>
        <translation>Genauigkeit Punkte</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einer</translation>
    </message>
    <message>
        <source>Hundreds</source>
        <translation>Zehntel</translation>
    </message>
    <message>
        <source>Cents</source>
        <translation>Hundertstel</translation>
    </message>
    <message>
        <source>Thousandths</source>
        <translation>Tausendstel</translation>
    </message>
    <message>
        <source>Take delay after countdown</source>
        <translation>Verzögerung nach Countdown anrechnen</translation>
    </message>
    <message>
        <source>Ranking based on</source>
        <translation>Rangliste nach</translation>
    </message>
    <message>
        <source>Add previous run</source>
        <translation>Vorherigen Lauf addieren</translation>
    </message>
    <message>
        <source>Race to point</source>
        <translation>Punktespringen</translation>
    </message>
    <message>
        <source>Disqualified included</source>
        <translation>Inkl. Disqualifizierte</translation>
    </message>
    <message>
        <source>Table Phase 1</source>
        <translation>Tabelle Phase 1</translation>
    </message>
    <message>
        <source>Table Phase 2</source>
        <translation>Tabelle Phase 2</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>Pts T&gt;Tmax %s every %lld.%02lld sec.</source>
        <translation>Pkt. T&gt;Tmax %s alle %lld.%02lld Sek.</translation>
    </message>
    <message>
        <source>Pen. T&gt;Tmax %s every %lld.%02lld sec.</source>
        <translation>Str. T&gt;Tmax %s alle %lld.%02lld Sek.</translation>
    </message>
    <message>
        <source>Times of day Printout</source>
        <translation>Tageszeit drucken</translation>
    </message>
    <message>
        <source>Reduced Printout</source>
        <translation>Verkürzter Ausdruck</translation>
    </message>
    <message>
        <source>Print gap on ranking</source>
        <translation>Abstand in Rangliste drucken</translation>
    </message>
    <message>
        <source>Name Printout</source>
        <translation>Ausdruck Namen</translation>
    </message>
    <message>
        <source>Nation Printout</source>
        <translation>Ausdruck Nationen</translation>
    </message>
    <message>
        <source>Total printing</source>
        <translation>Gesamtausdruck</translation>
    </message>
    <message>
        <source>Print configuration</source>
        <translation>Konfiguration drucken</translation>
    </message>
    <message>
        <source>Error in inserting last events</source>
        <translation>Fehler bei der Eingabe der letzten Ereignisse</translation>
    </message>
    <message>
        <source>Error in inserting From time</source>
        <translation>Fehler bei der Eingabe der Von-Zeit</translation>
    </message>
    <message>
        <source>Error in inserting From date</source>
        <translation>Fehler bei der Eingabe des Von-Datums</translation>
    </message>
    <message>
        <source>Error in inserting To time</source>
        <translation>Fehler bei der Eingabe der Bis-Zeit</translation>
    </message>
    <message>
        <source>Error in inserting To date</source>
        <translation>Fehler bei der Eingabe des Bis-Datums</translation>
    </message>
    <message>
        <source>ANN</source>
        <translation>ANN</translation>
    </message>
    <message>
        <source>SKIPPED</source>
        <translation>AUSGEL.</translation>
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
        <translation>Bitte die eingegebenen Daten bestätigen</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::RankingsListModelEx</name>
    <message>
        <source>Run %1</source>
        <translation>Lauf %1</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Groups, run %1</source>
        <translation>Gruppen, Lauf %1</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Error to add N.%lld</source>
        <translation>Fehler beim Hinzufügen von Nr.%lld</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::RawEventsListModel</name>
    <message>
        <source>No locked events</source>
        <translation>Keine gesperrten Ereignisse</translation>
    </message>
    <message>
        <source>Handle %1 %2 events</source>
        <translation>%1 Ereignisse %2 übernehmen</translation>
    </message>
    <message>
        <source>Handle Selected</source>
        <translation>Auswahl übern.</translation>
    </message>
    <message>
        <source>Handle All</source>
        <translation>Alle übernehmen</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Handle more than %1 events</source>
        <translation>Mehr als %1 Ereignisse übernehmen</translation>
    </message>
    <message>
        <source>Some events acquired
Delete events?</source>
        <translation>Ereignisse erfasst
Ereignisse löschen?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Verwalten</translation>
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
        <translation>*** VORLÄUFERMODUS ***</translation>
    </message>
    <message>
        <source>**** DISABLED !!! ****</source>
        <translation>*** DEAKTIVIERT !!! **</translation>
    </message>
    <message>
        <source>New Race</source>
        <translation>Neuer Wettkampf</translation>
    </message>
    <message>
        <source>Race Recalled</source>
        <translation>Wettkampf aufgerufen</translation>
    </message>
    <message>
        <source>Import athletes</source>
        <translation>Athleten importieren</translation>
    </message>
    <message>
        <source>Import groups</source>
        <translation>Gruppen importieren</translation>
    </message>
    <message>
        <source>Import reference times</source>
        <translation>Referenzzeiten importieren</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Sema</name>
    <message>
        <source>Repetition time is not valid
The minimum time is %1</source>
        <translation>Die Wiederholzeit ist ungültig
Die Mindestzeit beträgt %1</translation>
    </message>
    <message>
        <source>The date is earlier than the current date</source>
        <translation>Das Datum liegt vor dem aktuellen Datum</translation>
    </message>
    <message>
        <source>Alpine ski</source>
        <translation>Ski alpin</translation>
    </message>
    <message>
        <source>Nordic ski</source>
        <translation>Ski nordisch</translation>
    </message>
    <message>
        <source>Rally</source>
        <translation>Rallye</translation>
    </message>
    <message>
        <source>Shakedown</source>
        <translation>Shakedown</translation>
    </message>
    <message>
        <source>Personal 1</source>
        <translation>Benutzer 1</translation>
    </message>
    <message>
        <source>Personal 2</source>
        <translation>Benutzer 2</translation>
    </message>
    <message>
        <source>Personal 3</source>
        <translation>Benutzer 3</translation>
    </message>
    <message>
        <source>Up hill no Countdown</source>
        <translation>Bergrennen ohne Countdown</translation>
    </message>
    <message>
        <source>Up hill Countdown</source>
        <translation>Bergrennen mit Countdown</translation>
    </message>
    <message>
        <source>Next start</source>
        <translation>Nächster Start</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>TIME </source>
        <translation>ZEIT </translation>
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
        <translation>Bitte Startzeit und Wiederholungszeit eingeben</translation>
    </message>
    <message>
        <source>The sequence has no steps</source>
        <translation>Die Sequenz hat keine Schritte</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Rep</source>
        <translation>Wdh</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Seq</source>
        <translation>Folge</translation>
    </message>
    <message>
        <source>Repetition time</source>
        <translation>Wiederholungszeit</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Startzeit</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Serial</name>
    <message>
        <source>CORVANTIS EXTENDED PROTOCOL</source>
        <translation>CORVANTIS ERWEITERTES PROTOKOLL</translation>
    </message>
    <message>
        <source>CORVANTIS STANDARD PROTOCOL</source>
        <translation>CORVANTIS STANDARDPROTOKOLL</translation>
    </message>
    <message>
        <source>DONE!</source>
        <translation>FERTIG!</translation>
    </message>
    <message>
        <source>Download run times in progress</source>
        <translation>Download der Laufzeiten läuft</translation>
    </message>
    <message>
        <source>Download total times in progress</source>
        <translation>Download der Gesamtzeiten läuft</translation>
    </message>
    <message>
        <source>Download lap times in progress</source>
        <translation>Download der Rundenzeiten läuft</translation>
    </message>
    <message>
        <source>Download speed in progress</source>
        <translation>Download der Geschwindigkeiten läuft</translation>
    </message>
    <message>
        <source>Press ESC to quit</source>
        <translation>ESC drücken zum Beenden</translation>
    </message>
    <message>
        <source>N.RECORD = %1</source>
        <translation>N.DATENSATZ = %1</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SerialPathFinder</name>
    <message>
        <source>UPLOAD RACE Nr.%1</source>
        <translation>UPLOAD RENNEN Nr.%1</translation>
    </message>
    <message>
        <source>UPLOAD START LIST ERROR</source>
        <translation>FEHLER UPLOAD STARTLISTE</translation>
    </message>
    <message>
        <source>Start lists cleared!</source>
        <translation>Startlisten gelöscht!</translation>
    </message>
    <message>
        <source>Start list run %1 cleared!</source>
        <translation>Startliste Lauf %1 gelöscht!</translation>
    </message>
    <message>
        <source>START COMPETITOR LIST UPLOAD</source>
        <translation>START UPLOAD TEILNEHMERLISTE</translation>
    </message>
    <message>
        <source>END COMPETITOR LIST UPLOAD</source>
        <translation>ENDE UPLOAD TEILNEHMERLISTE</translation>
    </message>
    <message>
        <source>%1 ATHLETES RECEIVED</source>
        <translation>%1 ATHLETEN EMPFANGEN</translation>
    </message>
    <message>
        <source>Record N.= %1</source>
        <translation>Satz   N.= %1</translation>
    </message>
    <message>
        <source>UPLOAD GROUP ERROR</source>
        <translation>FEHLER UPLOAD GRUPPEN</translation>
    </message>
    <message>
        <source>Serial reception Time Out</source>
        <translation>Zeitüberschreitung serieller Empfang</translation>
    </message>
    <message>
        <source>Reception interrupted</source>
        <translation>Empfang unterbrochen</translation>
    </message>
    <message>
        <source>Protocol error</source>
        <translation>Protokollfehler</translation>
    </message>
    <message>
        <source>START GROUP UPLOAD</source>
        <translation>START UPLOAD GRUPPEN</translation>
    </message>
    <message>
        <source>END GROUP UPLOAD</source>
        <translation>ENDE UPLOAD GRUPPEN</translation>
    </message>
    <message>
        <source>Group not valid!</source>
        <translation>Gruppe ungültig!</translation>
    </message>
    <message>
        <source>Group structure error</source>
        <translation>Fehler Gruppenstruktur</translation>
    </message>
    <message>
        <source>data not valid!</source>
        <translation>Daten ungültig!</translation>
    </message>
    <message>
        <source>Group structure error </source>
        <translation>Gruppenstrukturfehler </translation>
    </message>
    <message>
        <source>data not valid      !</source>
        <translation>Daten ungültig      !</translation>
    </message>
    <message>
        <source>Group N.%1 #%2 from %3 to %4</source>
        <translation>Gruppe N.%1 #%2 von %3 bis %4</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Record %1 not valid</source>
        <translation>Datensatz %1 ungültig</translation>
    </message>
    <message>
        <source>Run    N.= %1</source>
        <translation>Lauf   N.= %1</translation>
    </message>
    <message>
        <source>Start = %1 Number = %2</source>
        <translation>Start = %1 Nummer = %2</translation>
    </message>
    <message>
        <source>Start = %1  Number = %2</source>
        <translation>Start = %1  Nummer = %2</translation>
    </message>
    <message>
        <source>START AUTOSTART LIST UPLOAD</source>
        <translation>START UPLOAD AUTOSTARTLISTE</translation>
    </message>
    <message>
        <source>START LIST UPLOAD</source>
        <translation>UPLOAD STARTLISTE</translation>
    </message>
    <message>
        <source>END AUTOSTART LIST UPLOAD</source>
        <translation>ENDE UPLOAD AUTOSTARTLISTE</translation>
    </message>
    <message>
        <source>END START LIST UPLOAD</source>
        <translation>ENDE UPLOAD STARTLISTE</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::ShowJumpingThread</name>
    <message>
        <source>One</source>
        <translation>Eins</translation>
    </message>
    <message>
        <source>No race available!</source>
        <translation>Kein Lauf verfügbar!</translation>
    </message>
    <message>
        <source>Penalty not applied: no start</source>
        <translation>Strafe nicht angewendet: kein Start</translation>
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
        <translation>Disqualifiziert</translation>
    </message>
    <message>
        <source>Abandon</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Elim. for T&gt;Tlim</source>
        <translation>Ausgesch. T&gt;TLim</translation>
    </message>
    <message>
        <source>Event START acquired
Delete event?</source>
        <translation>Ereignis START erfasst
Ereignis löschen?</translation>
    </message>
    <message>
        <source>Event START COUNTDOWN acquired
Delete event?</source>
        <translation>Ereignis START COUNTDOWN erfasst
Ereignis löschen?</translation>
    </message>
    <message>
        <source> PauseT   </source>
        <translation> PauseT   </translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Verwalten</translation>
    </message>
    <message>
        <source> Interr.  </source>
        <translation> Interr.  </translation>
    </message>
    <message>
        <source>Start without countdown</source>
        <translation>Start ohne Countdown</translation>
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
        <translation>Im Ziel</translation>
    </message>
    <message>
        <source> Interm.  </source>
        <translation> Interm.  </translation>
    </message>
    <message>
        <source>Run ended</source>
        <translation>Lauf beendet</translation>
    </message>
    <message>
        <source>after phase 1</source>
        <translation>nach Phase 1</translation>
    </message>
    <message>
        <source>ATTENTION: competitor n.%u run %u already present in memory</source>
        <translation>ACHTUNG: Teilnehmer Nr.%u Lauf %u bereits im Speicher</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>The competitor n.%1 run n.%2 already present in memory</source>
        <translation>Teilnehmer Nr. %1 Lauf Nr. %2 bereits im Speicher</translation>
    </message>
    <message>
        <source>New Run</source>
        <translation>Neuer Lauf</translation>
    </message>
    <message>
        <source>Delete Old</source>
        <translation>Altes löschen</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Substitute</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>N.%1 is no bib number: from 1 to %2</source>
        <translation>N.%1 ist keine Startnummer: von 1 bis %2</translation>
    </message>
    <message>
        <source>N.%u sost. with N.%u</source>
        <translation>N.%u ersetzt durch N.%u</translation>
    </message>
    <message>
        <source>No locked events</source>
        <translation>Keine gesperrten Ereignisse</translation>
    </message>
    <message>
        <source>Clear run</source>
        <translation>Lauf löschen</translation>
    </message>
    <message>
        <source>Delete event</source>
        <translation>Ereignis löschen</translation>
    </message>
    <message>
        <source>Lap = Start Countdown</source>
        <translation>Lap = Countdown starten</translation>
    </message>
    <message>
        <source>Wait for start</source>
        <translation>Warten auf Start</translation>
    </message>
    <message>
        <source>Pause Ph1/2</source>
        <translation>Pause Ph1/2</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Final result</source>
        <translation>Endergebnis</translation>
    </message>
    <message>
        <source> Ph. 2:</source>
        <translation> Ph. 2:</translation>
    </message>
    <message>
        <source>Started run %2u:%5u</source>
        <translation>Lauf gestartet %2u:%5u</translation>
    </message>
    <message>
        <source> Run T. 1 </source>
        <translation> Laufz. 1 </translation>
    </message>
    <message>
        <source> T.Corr.1 </source>
        <translation> Korr.Z.1 </translation>
    </message>
    <message>
        <source> Tot.T. 1 </source>
        <translation> Ges.Z. 1 </translation>
    </message>
    <message>
        <source> T&gt;Tmax 1 </source>
        <translation> T&gt;Tmax 1 </translation>
    </message>
    <message>
        <source> Points 1 </source>
        <translation> Punkte 1 </translation>
    </message>
    <message>
        <source> Penal. 1 </source>
        <translation> Strafe 1 </translation>
    </message>
    <message>
        <source> Run T.   </source>
        <translation> Laufz.   </translation>
    </message>
    <message>
        <source> Run T. 2 </source>
        <translation> Laufz. 2 </translation>
    </message>
    <message>
        <source> T.Corr.  </source>
        <translation> Korr.Z.  </translation>
    </message>
    <message>
        <source> T.Corr.2 </source>
        <translation> Korr.Z.2 </translation>
    </message>
    <message>
        <source> Tot.T.   </source>
        <translation> Ges.Z.   </translation>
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
        <translation> Punkte 2 </translation>
    </message>
    <message>
        <source> Penal. 2 </source>
        <translation> Strafe 2 </translation>
    </message>
    <message>
        <source> Total    </source>
        <translation> Gesamt   </translation>
    </message>
    <message>
        <source> End Ph.1 </source>
        <translation> Ende P.1 </translation>
    </message>
    <message>
        <source>**Refuse**</source>
        <translation>**Verweigerung**</translation>
    </message>
    <message>
        <source>**RUN CLEARED**</source>
        <translation>*LAUF GELÖSCHT*</translation>
    </message>
    <message>
        <source>Select operation</source>
        <translation>Vorgang wählen</translation>
    </message>
    <message>
        <source>  ABANDON</source>
        <translation>  AUFGABE</translation>
    </message>
    <message>
        <source>  DELETED</source>
        <translation>  STORNO</translation>
    </message>
    <message>
        <source>Annul event</source>
        <translation>Ereignis annullieren</translation>
    </message>
    <message>
        <source>Annul START</source>
        <translation>START annullieren</translation>
    </message>
    <message>
        <source>START Ph2 deleted</source>
        <translation>START Ph2 gelöscht</translation>
    </message>
    <message>
        <source>START deleted</source>
        <translation>START gelöscht</translation>
    </message>
    <message>
        <source>Countdown deleted</source>
        <translation>Countdown gelöscht</translation>
    </message>
    <message>
        <source>STOP Ph1 deleted</source>
        <translation>STOP Ph1 gelöscht</translation>
    </message>
    <message>
        <source>STOP deleted</source>
        <translation>STOP gelöscht</translation>
    </message>
    <message>
        <source>Event deleted</source>
        <translation>Ereignis gelöscht</translation>
    </message>
    <message>
        <source>Correction Phase1!</source>
        <translation>Korrektur Phase1!</translation>
    </message>
    <message>
        <source>Insert the time</source>
        <translation>Zeit eingeben</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SimpleStopwatchThread</name>
    <message>
        <source>No trial available!</source>
        <translation>Kein Versuch verfügbar!</translation>
    </message>
    <message>
        <source>Event START acquired
Delete event?</source>
        <translation>START-Ereignis erfasst
Ereignis löschen?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Verwalten</translation>
    </message>
    <message>
        <source>Go to the new race?</source>
        <translation>Zum neuen Lauf wechseln?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>No race available!</source>
        <translation>Kein Lauf verfügbar!</translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Set next heat</source>
        <translation>Nächsten Lauf setzen</translation>
    </message>
    <message>
        <source>Set next number</source>
        <translation>Nächste Nummer setzen</translation>
    </message>
    <message>
        <source>ATTENTION: competitor n.%u run %u already started</source>
        <translation>ACHTUNG: Teilnehmer Nr. %u Lauf %u bereits gestartet</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Preset Time</source>
        <translation>Zeit vorgeben</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>Unlock from T.of Day</source>
        <translation>Von Tageszeit lösen</translation>
    </message>
    <message>
        <source>Lock on T.of Day</source>
        <translation>An Tageszeit binden</translation>
    </message>
    <message>
        <source>Please select the mode</source>
        <translation>Bitte Modus wählen</translation>
    </message>
    <message>
        <source>The time is not valid</source>
        <translation>Die Zeit ist ungültig</translation>
    </message>
    <message>
        <source>Insert the time</source>
        <translation>Zeit eingeben</translation>
    </message>
    <message>
        <source>ATTENTION: competitor n.%u run %u already present in memory</source>
        <translation>ACHTUNG: Teilnehmer Nr. %u Lauf %u bereits gespeichert</translation>
    </message>
    <message>
        <source>Insert start time</source>
        <translation>Startzeit eingeben</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Insert start date</source>
        <translation>Startdatum eingeben</translation>
    </message>
    <message>
        <source>The date is not valid</source>
        <translation>Das Datum ist ungültig</translation>
    </message>
    <message>
        <source># %u deleted</source>
        <translation># %u gelöscht</translation>
    </message>
    <message>
        <source>ATTENTION: STOP already present in memory. Delete STOP</source>
        <translation>ACHTUNG: STOP bereits gespeichert. STOP löschen</translation>
    </message>
    <message>
        <source>ATTENTION: change LAP to STOP</source>
        <translation>ACHTUNG: RUNDE in STOP ändern</translation>
    </message>
    <message>
        <source>N %-5.1u </source>
        <comment>Number</comment>
        <translation>N %-5.1u </translation>
    </message>
    <message>
        <source>Set new trial</source>
        <translation>Neuen Versuch setzen</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SingleStartWorker</name>
    <message>
        <source>Substitute N.%1 with N.</source>
        <translation type="vanished">Nr.%1 ersetzen durch Nr.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="vanished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="vanished">Abbrechen</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>Annullieren</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>%1 exists!</source>
        <translation>%1 bereits vorhanden!</translation>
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
        <translation>Vorläufer</translation>
    </message>
    <message>
        <source>Forerunner OFF</source>
        <translation>Vorläufer AUS</translation>
    </message>
    <message>
        <source>Forerunner ON</source>
        <translation>Vorläufer EIN</translation>
    </message>
    <message>
        <source>Set no category</source>
        <translation>Ohne Kategorie</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Insert category</source>
        <translation>Kategorie eingeben</translation>
    </message>
    <message>
        <source>The first of a group should start in any case</source>
        <translation>Der Erste einer Gruppe muss in jedem Fall starten</translation>
    </message>
    <message>
        <source>This athlete is already running</source>
        <translation>Dieser Athlet ist bereits im Rennen</translation>
    </message>
    <message>
        <source>Can&apos;t edit DNS event</source>
        <translation>DNS-Ereignis kann nicht bearbeitet werden</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::StartingListsListModelEx</name>
    <message>
        <source>The increment must be at least 1</source>
        <translation>Die Schrittweite muss mindestens 1 sein</translation>
    </message>
    <message>
        <source>Error to add N.%lld</source>
        <translation>Fehler beim Hinzufügen Nr.%lld</translation>
    </message>
    <message>
        <source>Error to update N.%lld</source>
        <translation>Fehler beim Ändern Nr.%lld</translation>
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
        <translation>DNS-Ereignis kann nicht bearbeitet werden</translation>
    </message>
    <message>
        <source>Can&apos;t edit DNF event</source>
        <translation>DNF-Ereignis kann nicht bearbeitet werden</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SwimmingThread</name>
    <message>
        <source>Double Start!!</source>
        <translation>Doppelstart!!</translation>
    </message>
    <message>
        <source>Lane not started</source>
        <translation>Bahn nicht gestartet</translation>
    </message>
    <message>
        <source>Insert the lane number</source>
        <translation>Bahnnummer eingeben</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>FALSE START LANE %u</source>
        <translation>FEHLSTART BAHN %u</translation>
    </message>
    <message>
        <source>ADVANCE  </source>
        <translation>VORZEIT  </translation>
    </message>
    <message>
        <source>DELAY    </source>
        <translation>VERZÖG.  </translation>
    </message>
    <message>
        <source> Rank      </source>
        <translation> Rang      </translation>
    </message>
    <message>
        <source> |  Lane   </source>
        <translation> |  Bahn   </translation>
    </message>
    <message>
        <source> |  |  Lap   Time </source>
        <translation> |  |  Rnd.  Zeit </translation>
    </message>
    <message>
        <source> |  |  |     |     Num</source>
        <translation> |  |  |     |     Nr.</translation>
    </message>
    <message>
        <source> |  |  |     |     Race</source>
        <translation> |  |  |     |     Lauf</translation>
    </message>
    <message>
        <source>Heat not terminated</source>
        <translation>Lauf nicht beendet</translation>
    </message>
    <message>
        <source>Can&apos;t set a new race, because this is not started!</source>
        <translation>Kein neuer Wettkampf möglich, da dieser nicht gestartet ist!</translation>
    </message>
    <message>
        <source>Attention: Race memory full. Delete last run</source>
        <translation>Achtung: Wettkampfspeicher voll. Letzten Lauf löschen</translation>
    </message>
    <message>
        <source>WARNING: input new heat</source>
        <translation>ACHTUNG: neuen Lauf eingeben</translation>
    </message>
    <message>
        <source>Unable to set everyone as absent!</source>
        <translation>Nicht alle können abwesend gesetzt werden!</translation>
    </message>
    <message>
        <source>Set absent lane %u</source>
        <translation>Bahn %u abwesend setzen</translation>
    </message>
    <message>
        <source>Set present lane %u</source>
        <translation>Bahn %u anwesend setzen</translation>
    </message>
    <message>
        <source>Abandon lane %u</source>
        <translation>Aufgabe Bahn %u</translation>
    </message>
    <message>
        <source>Re-qualify lane %u</source>
        <translation>Bahn %u wieder zulassen</translation>
    </message>
    <message>
        <source>Disqualify lane %u</source>
        <translation>Bahn %u disqualifizieren</translation>
    </message>
    <message>
        <source>Event not found!</source>
        <translation>Ereignis fehlt!</translation>
    </message>
    <message>
        <source>Event deleted!</source>
        <translation>Evt. gelöscht!</translation>
    </message>
    <message>
        <source>Annul start</source>
        <translation>Startabbr.</translation>
    </message>
    <message>
        <source>Lane is already arrived</source>
        <translation>Bahn schon im Ziel</translation>
    </message>
    <message>
        <source>Lane is not started</source>
        <translation>Bahn n. gestartet</translation>
    </message>
    <message>
        <source>Lap to insert (last found %1)</source>
        <translation>Runde eingeben (letzte %1)</translation>
    </message>
    <message>
        <source>New Time</source>
        <translation>Zeit neu</translation>
    </message>
    <message>
        <source>Manual time of day not present in memory</source>
        <translation>Manuelle Tageszeit nicht im Speicher</translation>
    </message>
    <message>
        <source>Manual time can&apos;t be assigned</source>
        <translation>Handzeit nicht zuweisbar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Rd.</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>WK</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Dat.</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Distance[m]</source>
        <translation>Distanz[m]</translation>
    </message>
    <message>
        <source>Rearm</source>
        <translation>Reset</translation>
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
        <translation>Übs</translation>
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
        <translation>Offiz. Rangliste</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Hand</translation>
    </message>
    <message>
        <source> Unofficial - Backup</source>
        <translation> Inoffiziell-Backup</translation>
    </message>
    <message>
        <source>Arrival</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>DISQUALIFIED</source>
        <translation>DISQUALIFIZ.</translation>
    </message>
    <message>
        <source>ABANDON</source>
        <translation>AUFGABE</translation>
    </message>
    <message>
        <source>Lanes n.:</source>
        <translation>Bahnen:</translation>
    </message>
    <message>
        <source>Passage n. %2u (%4u)</source>
        <translation>Durchgang %2u (%4u)</translation>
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
        <translation>Kalibrierung im Emulatormodus nicht möglich</translation>
    </message>
    <message>
        <source>Error deactivating battery calibration</source>
        <translation>Fehler beim Deaktivieren der Batteriekalibrierung</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::TavicorDevice</name>
    <message>
        <source>Error sending data to Tavicor</source>
        <translation>Fehler beim Senden der Daten an Tavicor</translation>
    </message>
    <message>
        <source>Error to get wifi enabled</source>
        <translation>Fehler beim Abfragen des WiFi-Status</translation>
    </message>
    <message>
        <source>Error to get Version number</source>
        <translation>Fehler beim Abfragen der Versionsnummer</translation>
    </message>
    <message>
        <source>Error to get Serial number</source>
        <translation>Fehler beim Abfragen der Seriennummer</translation>
    </message>
    <message>
        <source>Error to get GPS IsEnabled</source>
        <translation>Fehler beim Abfragen, ob GPS aktiviert ist</translation>
    </message>
    <message>
        <source>Error to get GPS Synch Mode</source>
        <translation>Fehler beim Abfragen des GPS-Synchronisationsmodus</translation>
    </message>
    <message>
        <source>Error to get GPS Time Zone Shift</source>
        <translation>Fehler beim Abfragen der GPS-Zeitzonenverschiebung</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Anzeigetafel</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>Synch</source>
        <translation>Synchronisiert</translation>
    </message>
    <message>
        <source>No Synch</source>
        <translation>Nicht synchronisiert</translation>
    </message>
    <message>
        <source>Valid</source>
        <translation>Gültig</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>Ungültig</translation>
    </message>
    <message>
        <source>Waiting for GPS signal</source>
        <translation>Warten auf GPS-Signal</translation>
    </message>
    <message>
        <source>Synchronized</source>
        <translation>Synchronisiert</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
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
        <translation>Athlet ist nicht gestartet</translation>
    </message>
    <message>
        <source>Missed gate already inserted for N.%1</source>
        <translation>Torfehler für N.%1 bereits eingetragen</translation>
    </message>
    <message>
        <source>Declare %1 missed gate</source>
        <translation>%1 Torfehler erklären</translation>
    </message>
    <message>
        <source>The declaration could not be stored</source>
        <translation>Die Erklärung konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>The info text could not be stored</source>
        <translation>Der Infotext konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>The time of this arrival cannot be changed</source>
        <translation>Die Zeit dieses Zieleinlaufs kann nicht geändert werden</translation>
    </message>
    <message>
        <source>The time entered does not lie after the start</source>
        <translation>Die eingegebene Zeit liegt nicht nach dem Start</translation>
    </message>
    <message>
        <source>The time could not be stored</source>
        <translation>Die Zeit konnte nicht gespeichert werden</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::TrainingWorker</name>
    <message>
        <source>No race available!</source>
        <translation>Kein Lauf verfügbar!</translation>
    </message>
    <message>
        <source>Athlete is running</source>
        <translation>Athlet ist unterwegs</translation>
    </message>
    <message>
        <source>Declare %1 DNS</source>
        <translation>%1 als DNS erklären</translation>
    </message>
    <message>
        <source>The declaration could not be stored</source>
        <translation>Die Erklärung konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Athlete is not started</source>
        <translation>Athlet ist nicht gestartet</translation>
    </message>
    <message>
        <source>Athlete is not arrived</source>
        <translation>Athlet ist nicht angekommen</translation>
    </message>
    <message>
        <source>Declare %1 DSQ</source>
        <translation>%1 als DSQ erklären</translation>
    </message>
    <message>
        <source>The passage could not be annulled</source>
        <translation>Die Durchfahrt konnte nicht annulliert werden</translation>
    </message>
    <message>
        <source>Athletes still running!</source>
        <translation>Athleten noch unterwegs!</translation>
    </message>
    <message>
        <source>ATTENTION: competitor n.%u run %u already started</source>
        <translation>ACHTUNG: Teilnehmer Nr.%u Lauf %u bereits gestartet</translation>
    </message>
    <message>
        <source>The arrival could not be moved</source>
        <translation>Der Zieleinlauf konnte nicht verschoben werden</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Utils</name>
    <message>
        <source>Number %u not assigned  !</source>
        <translation>Startnummer %u nicht vergeben!</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>Vorläufer</translation>
    </message>
    <message>
        <source>Single Starts</source>
        <translation>Einzelstart</translation>
    </message>
    <message>
        <source>Group Starts</source>
        <translation>Gruppenstart</translation>
    </message>
    <message>
        <source>PC-Online</source>
        <translation>PC-Online</translation>
    </message>
    <message>
        <source>Simple Stopwatch</source>
        <translation>Einfache Stoppuhr</translation>
    </message>
    <message>
        <source>Show Jumping</source>
        <translation>Springreiten</translation>
    </message>
    <message>
        <source>Parallel Slalom</source>
        <translation>Parallelslalom</translation>
    </message>
    <message>
        <source>Dual Timer</source>
        <translation>Doppel-Timer</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation>Schwimmen</translation>
    </message>
    <message>
        <source>Training Light</source>
        <translation>Trainingslicht</translation>
    </message>
    <message>
        <source>Vintage Cars</source>
        <translation>Oldtimer</translation>
    </message>
    <message>
        <source>Vintage Cars Training</source>
        <translation>Oldtimer-Training</translation>
    </message>
    <message>
        <source>Stopwatch</source>
        <translation>Stoppuhr</translation>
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
        <translation>TOR F</translation>
    </message>
    <message>
        <source>COUNTD</source>
        <comment>Countdown</comment>
        <translation>COUNTD</translation>
    </message>
    <message>
        <source>MANUAL</source>
        <translation>MANU.</translation>
    </message>
    <message>
        <source>LAP G</source>
        <translation>RND G</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOPP</translation>
    </message>
    <message>
        <source>STA</source>
        <comment>START, max 3 letters</comment>
        <translation>STA</translation>
    </message>
    <message>
        <source>MIG</source>
        <comment>Missed gate, max 3 letters</comment>
        <translation>TF</translation>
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
        <translation>R G</translation>
    </message>
    <message>
        <source>STO</source>
        <comment>START, max 3 letters</comment>
        <translation>STP</translation>
    </message>
    <message>
        <source>M</source>
        <comment>Manual</comment>
        <translation>M</translation>
    </message>
    <message>
        <source>T%1</source>
        <comment>Tube</comment>
        <translation>S%1</translation>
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
        <translation>R</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Tube</source>
        <translation>Schlauch</translation>
    </message>
    <message>
        <source>Alpine Ski</source>
        <translation>Ski Alpin</translation>
    </message>
    <message>
        <source>Cycling</source>
        <translation>Radsport</translation>
    </message>
    <message>
        <source>Endurance</source>
        <translation>Ausdauer</translation>
    </message>
    <message>
        <source>Nordic Ski</source>
        <translation>Ski Nordisch</translation>
    </message>
    <message>
        <source>Gundersen</source>
        <translation>Gundersen</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>Staffel</translation>
    </message>
    <message>
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message>
        <source>Generic</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Marathon</source>
        <translation>Marathon</translation>
    </message>
    <message>
        <source>Athletics</source>
        <translation>Leichtathletik</translation>
    </message>
    <message>
        <source>Athletics with Bib Numbers</source>
        <translation>Leichtathletik mit Startnummern</translation>
    </message>
    <message>
        <source>Carving</source>
        <translation>Carving</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>Motorsport</source>
        <translation>Motorsport</translation>
    </message>
    <message>
        <source>Playtime</source>
        <translation>Spielzeit</translation>
    </message>
    <message>
        <source>Hippodromes</source>
        <translation>Pferderennbahnen</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>With bib numbers</source>
        <translation>Mit Startnummern</translation>
    </message>
    <message>
        <source>Vintage cars</source>
        <translation>Oldtimer</translation>
    </message>
    <message>
        <source>Multi lines</source>
        <translation>Mehrere Eingänge</translation>
    </message>
    <message>
        <source>Single line</source>
        <translation>Ein Eingang</translation>
    </message>
    <message>
        <source>Starts</source>
        <translation>Starts</translation>
    </message>
    <message>
        <source>Automatic 1 side</source>
        <translation>Automatisch 1 Seite</translation>
    </message>
    <message>
        <source>Automatic 2 sides</source>
        <translation>Automatisch 2 Seiten</translation>
    </message>
    <message>
        <source>Automatic 2 sides + Start</source>
        <translation>Automatisch 2 Seiten + Start</translation>
    </message>
    <message>
        <source>3 Manual 1 side</source>
        <translation>3 manuell 1 Seite</translation>
    </message>
    <message>
        <source>3 Manual 2 sides</source>
        <translation>3 manuell 2 Seiten</translation>
    </message>
    <message>
        <source>Rowing</source>
        <translation>Rudern</translation>
    </message>
    <message>
        <source>Rowing no numbers</source>
        <translation>Rudern ohne Nummern</translation>
    </message>
    <message>
        <source>Climbing</source>
        <translation>Klettern</translation>
    </message>
    <message>
        <source>Snowboard</source>
        <translation>Snowboard</translation>
    </message>
    <message>
        <source>Rally</source>
        <translation>Rallye</translation>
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
        <translation>Skaten</translation>
    </message>
    <message>
        <source>Skating Quad</source>
        <translation>Quad-Skaten</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Wettkampf</translation>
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
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Avg dev.</source>
        <comment>Average deviation</comment>
        <translation>Mittl. Abw.</translation>
    </message>
    <message>
        <source>Sum dev.</source>
        <comment>Sum deviation</comment>
        <translation>Summe Abw.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Avg Speed</source>
        <translation>Mittl. Geschw.</translation>
    </message>
    <message>
        <source>Ref. Time</source>
        <translation>Ref.-Zeit</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Differenz</translation>
    </message>
    <message>
        <source>Penalties</source>
        <translation>Strafen</translation>
    </message>
    <message>
        <source>TR Speed</source>
        <comment>Trial speed</comment>
        <translation>PR Geschw.</translation>
    </message>
</context>
<context>
    <name>LANSettings</name>
    <message>
        <source>ntp Server Enabled</source>
        <translation>NTP-Server aktiviert</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>LanguageSettings</name>
    <message>
        <source>Language Settings</source>
        <translation>Spracheinstellungen</translation>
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
        <translation>Prüfung</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
</context>
<context>
    <name>MainMenuModel</name>
    <message>
        <source>SELECT RACE TYPE</source>
        <translation>WETTKAMPFART WÄHLEN</translation>
    </message>
    <message>
        <source>New Race</source>
        <translation>Neuer Wettkampf</translation>
    </message>
    <message>
        <source>Error to load config file</source>
        <translation>Fehler beim Laden der Konfigurationsdatei</translation>
    </message>
    <message>
        <source>Error to load configuration from config file</source>
        <translation>Fehler beim Laden der Konfiguration aus der Konfigurationsdatei</translation>
    </message>
    <message>
        <source>INSERT THE RACE DATA</source>
        <translation>WETTKAMPFDATEN EINGEBEN</translation>
    </message>
    <message>
        <source>Recall Races</source>
        <translation>Wettkämpfe aufrufen</translation>
    </message>
    <message>
        <source>Race list</source>
        <translation>Wettkampfliste</translation>
    </message>
</context>
<context>
    <name>MemoShowJumping</name>
    <message>
        <source>Insert the new value</source>
        <translation>Neuen Wert eingeben</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>R</source>
        <extracomment>Run</extracomment>
        <translation>L</translation>
    </message>
    <message>
        <source>T &gt; Max Time</source>
        <translation>T &gt; Max. Zeit</translation>
    </message>
    <message>
        <source>T &gt; Limit Time</source>
        <translation>T &gt; Zeitlimit</translation>
    </message>
    <message>
        <source>Max T.</source>
        <translation>Max. Z.</translation>
    </message>
    <message>
        <source>Time Ph.1</source>
        <translation>Zeit Ph.1</translation>
    </message>
    <message>
        <source>T. Limit</source>
        <translation>Zeitlimit</translation>
    </message>
    <message>
        <source>Penalty Ph.1</source>
        <translation>Strafe Ph.1</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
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
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Set Penalty</source>
        <translation>Strafe festlegen</translation>
    </message>
    <message>
        <source>Set Time Correction</source>
        <translation>Zeitkorrektur festlegen</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>Bib Number</source>
        <translation>Startnummer</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>MemoSimpleStopwatch</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Excel-Export</translation>
    </message>
    <message>
        <source>Duplicate Event</source>
        <translation>Ereignis duplizieren</translation>
    </message>
    <message>
        <source>Modify Start</source>
        <translation>Start ändern</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Rennen</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Versuch</translation>
    </message>
    <message>
        <source>START TIME: </source>
        <translation>STARTZEIT: </translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>MenuComputerCommunicationModel</name>
    <message>
        <source>Download offline data to PC</source>
        <translation>Offline-Daten an PC senden</translation>
    </message>
    <message>
        <source>Upload data from PC</source>
        <translation>Daten vom PC laden</translation>
    </message>
</context>
<context>
    <name>MenuComputerCommunicationSettingModel</name>
    <message>
        <source>OnLine data output setup</source>
        <translation>Online-Datenausgabe einrichten</translation>
    </message>
    <message>
        <source>Devices setup</source>
        <translation>Geräte einrichten</translation>
    </message>
    <message>
        <source>Protocol Type</source>
        <translation>Protokolltyp</translation>
    </message>
</context>
<context>
    <name>MenuDisplayboardSettingsModel</name>
    <message>
        <source>Displayboards List</source>
        <translation>Liste der Anzeigetafeln</translation>
    </message>
    <message>
        <source>Displayboards Settings</source>
        <translation>Anzeigetafel-Einstellungen</translation>
    </message>
    <message>
        <source>Autoconfig LED Displayboards</source>
        <translation>LED-Anzeigetafeln automatisch konfigurieren</translation>
    </message>
</context>
<context>
    <name>MenuDownloadDataModel</name>
    <message>
        <source>OffLine data Transmission</source>
        <translation>Offline-Datenübertragung</translation>
    </message>
    <message>
        <source>OnLine data output setup</source>
        <translation>Online-Datenausgabe einrichten</translation>
    </message>
    <message>
        <source>Devices setup</source>
        <translation>Geräte einrichten</translation>
    </message>
</context>
<context>
    <name>MenuDualTimerModel</name>
    <message>
        <source>Timing</source>
        <translation>Zeitnahme</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Ranglisten</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>Athleten</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>Ausdrucke</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Startlisten</translation>
    </message>
    <message>
        <source>Disqualified/DNS/DNF</source>
        <translation>Disqualifiziert/DNS/DNF</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>Computerkommunikation</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>SELECT CONFIGURATION</source>
        <translation>KONFIGURATION WÄHLEN</translation>
    </message>
</context>
<context>
    <name>MenuFastSettingsModel</name>
    <message>
        <source>Shutdown</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>Disable touch</source>
        <translation>Touch deaktivieren</translation>
    </message>
    <message>
        <source>Enable touch</source>
        <translation>Touch aktivieren</translation>
    </message>
    <message>
        <source>Touch</source>
        <translation>Touch</translation>
    </message>
    <message>
        <source>Touchscreen test</source>
        <translation>Touchscreen-Test</translation>
    </message>
    <message>
        <source>Touchscreen Test</source>
        <translation>Touchscreen-Test</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>Spracheinstellungen</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Printer enabled</source>
        <translation>Drucker aktiviert</translation>
    </message>
    <message>
        <source>Print line feed</source>
        <translation>Zeilenvorschub drucken</translation>
    </message>
</context>
<context>
    <name>MenuImportExportModel</name>
    <message>
        <source>Import Configuration</source>
        <translation>Konfiguration importieren</translation>
    </message>
</context>
<context>
    <name>MenuLinesSettingsModel</name>
    <message>
        <source>Channels Assignment</source>
        <translation>Kanalzuordnung</translation>
    </message>
    <message>
        <source>Lines holdoff times</source>
        <translation>Sperrzeiten der Eingänge</translation>
    </message>
    <message>
        <source>Lines exclusion configuration</source>
        <translation>Ausschluss von Eingängen</translation>
    </message>
    <message>
        <source>Lines N/O N/C configuration</source>
        <translation>Eingänge N/O N/C konfigurieren</translation>
    </message>
    <message>
        <source>Noise filter principal lines</source>
        <translation>Störfilter der Haupteingänge</translation>
    </message>
</context>
<context>
    <name>MenuOscillatorCalibrationModel</name>
    <message>
        <source>Test Timing Base Calibration</source>
        <translation>Zeitbasis-Kalibrierung testen</translation>
    </message>
    <message>
        <source>Execute Timing Base Calibration</source>
        <translation>Zeitbasis kalibrieren</translation>
    </message>
</context>
<context>
    <name>MenuOtherPrintoutsModel</name>
    <message>
        <source>Times of day</source>
        <translation>Tageszeiten</translation>
    </message>
    <message>
        <source>Not arrived</source>
        <translation>Nicht im Ziel</translation>
    </message>
    <message>
        <source>Not started</source>
        <translation>Nicht gestartet</translation>
    </message>
    <message>
        <source>Disqualified</source>
        <translation>Disqualifiziert</translation>
    </message>
</context>
<context>
    <name>MenuPage</name>
    <message>
        <source>Displayboard</source>
        <translation>Anzeigetafel</translation>
    </message>
    <message>
        <source>Synchronization</source>
        <translation>Synchronisation</translation>
    </message>
    <message>
        <source>Test Hardware</source>
        <translation>Hardwaretest</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Spreadsheet import and export are not available yet</source>
        <translation>Tabellen-Import und -Export sind noch nicht verfügbar</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Excel-Export</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Excel-Datei exportiert</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Fehler beim Exportieren der Excel-Datei</translation>
    </message>
</context>
<context>
    <name>MenuPageForm.ui</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
</context>
<context>
    <name>MenuPageSettingsShowJumpingForm.ui</name>
    <message>
        <source>Print Configuration</source>
        <translation>Konfiguration drucken</translation>
    </message>
    <message>
        <source>Send Configuration</source>
        <translation>Konfiguration senden</translation>
    </message>
</context>
<context>
    <name>MenuParallelSlalomModel</name>
    <message>
        <source>Athletes</source>
        <translation>Athleten</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Startlisten</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Zeitnahme</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Ranglisten</translation>
    </message>
</context>
<context>
    <name>MenuPcOnlineModel</name>
    <message>
        <source>Timing</source>
        <translation>Zeitnahme</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>Ausdrucke</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>PC-Kommunikation</translation>
    </message>
    <message>
        <source>Reference Data</source>
        <translation>Referenzdaten</translation>
    </message>
</context>
<context>
    <name>MenuPhysicalLogicalChannelAssignmentModel</name>
    <message>
        <source>Main lines and Keys assignment</source>
        <translation>Zuordnung Haupteingänge und Tasten</translation>
    </message>
    <message>
        <source>Radio Channel Assignment</source>
        <translation>Zuordnung der Funkkanäle</translation>
    </message>
    <message>
        <source>QuelLin Channel Assignment</source>
        <translation>Zuordnung der QuelLin-Kanäle</translation>
    </message>
    <message>
        <source>QuelLin Radio Channel Assignment</source>
        <translation>Zuordnung der QuelLin-Funkkanäle</translation>
    </message>
</context>
<context>
    <name>MenuPresetDisplayboardsSwimmingModel</name>
    <message>
        <source>4 Pannero (lane)</source>
        <translation>4 Pannero (Bahn)</translation>
    </message>
    <message>
        <source>4 Pannero (rank)</source>
        <translation>4 Pannero (Rang)</translation>
    </message>
    <message>
        <source>2 Pannero (lane)</source>
        <translation>2 Pannero (Bahn)</translation>
    </message>
    <message>
        <source>2 Pannero (rank)</source>
        <translation>2 Pannero (Rang)</translation>
    </message>
    <message>
        <source>1 Pannero (lane)</source>
        <translation>1 Pannero (Bahn)</translation>
    </message>
    <message>
        <source>1 Pannero (rank)</source>
        <translation>1 Pannero (Rang)</translation>
    </message>
    <message>
        <source>2 OrvimLED small (lane)</source>
        <translation>2 OrvimLED klein (Bahn)</translation>
    </message>
    <message>
        <source>2 OrvimLED small (rank)</source>
        <translation>2 OrvimLED klein (Rang)</translation>
    </message>
    <message>
        <source>2 OrvimLED medium (lane)</source>
        <translation>2 OrvimLED mittel (Bahn)</translation>
    </message>
    <message>
        <source>2 OrvimLED medium (rank)</source>
        <translation>2 OrvimLED mittel (Rang)</translation>
    </message>
    <message>
        <source>1 OrvimLED each lane (lane)</source>
        <translation>1 OrvimLED je Bahn (Bahn)</translation>
    </message>
    <message>
        <source>1 OrvimLED each lane (rank)</source>
        <translation>1 OrvimLED je Bahn (Rang)</translation>
    </message>
    <message>
        <source>1 OrvimLED small (lane)</source>
        <translation>1 OrvimLED klein (Bahn)</translation>
    </message>
    <message>
        <source>1 OrvimLED small (rank)</source>
        <translation>1 OrvimLED klein (Rang)</translation>
    </message>
    <message>
        <source>1 OrvimLED medium (lane)</source>
        <translation>1 OrvimLED mittel (Bahn)</translation>
    </message>
    <message>
        <source>1 OrvimLED medium (rank)</source>
        <translation>1 OrvimLED mittel (Rang)</translation>
    </message>
    <message>
        <source>2 Orvim small (lane)</source>
        <translation>2 Orvim klein (Bahn)</translation>
    </message>
    <message>
        <source>2 Orvim small (rank)</source>
        <translation>2 Orvim klein (Rang)</translation>
    </message>
    <message>
        <source>2 Orvim medium (lane)</source>
        <translation>2 Orvim mittel (Bahn)</translation>
    </message>
    <message>
        <source>2 Orvim medium (rank)</source>
        <translation>2 Orvim mittel (Rang)</translation>
    </message>
    <message>
        <source>1 Orvim each lane (lane)</source>
        <translation>1 Orvim je Bahn (Bahn)</translation>
    </message>
    <message>
        <source>1 Orvim each lane (rank)</source>
        <translation>1 Orvim je Bahn (Rang)</translation>
    </message>
    <message>
        <source>1 Orvim small (lane)</source>
        <translation>1 Orvim klein (Bahn)</translation>
    </message>
    <message>
        <source>1 Orvim small (rank)</source>
        <translation>1 Orvim klein (Rang)</translation>
    </message>
    <message>
        <source>1 Orvim medium (lane)</source>
        <translation>1 Orvim mittel (Bahn)</translation>
    </message>
    <message>
        <source>1 Orvim medium (rank)</source>
        <translation>1 Orvim mittel (Rang)</translation>
    </message>
    <message>
        <source>Alge (rank)</source>
        <translation>Alge (rank)</translation>
    </message>
    <message>
        <source>2 OrvimLED medium (rank fixed)</source>
        <translation>2 OrvimLED mittel (Rang fest)</translation>
    </message>
    <message>
        <source>2 OrvimLED small (rank fixed)</source>
        <translation>2 OrvimLED klein (Rang fest)</translation>
    </message>
    <message>
        <source>1 OrvimLED medium (rank fixed)</source>
        <translation>1 OrvimLED mittel (Rang fest)</translation>
    </message>
    <message>
        <source>1 OrvimLED small (rank fixed)</source>
        <translation>1 OrvimLED klein (Rang fest)</translation>
    </message>
</context>
<context>
    <name>MenuPrintoutsModel</name>
    <message>
        <source>Other Printout</source>
        <translation>Weitere Ausdrucke</translation>
    </message>
    <message>
        <source>Printer Settings</source>
        <translation>Drucker-Einstellungen</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>Fehler bei der Eingabe des Laufs</translation>
    </message>
    <message>
        <source>Insert the run</source>
        <translation>Lauf eingeben</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Insert the group number</source>
        <translation>Gruppennummer eingeben</translation>
    </message>
    <message>
        <source>(0 = All, 999 = By group)</source>
        <translation>(0 = Alle, 999 = Nach Gruppe)</translation>
    </message>
    <message>
        <source>Error in inserting group</source>
        <translation>Fehler bei der Eingabe der Gruppe</translation>
    </message>
    <message>
        <source>Race statistics</source>
        <translation>Wettkampfstatistik</translation>
    </message>
    <message>
        <source>FIS Report</source>
        <translation>FIS-Bericht</translation>
    </message>
</context>
<context>
    <name>MenuQivProSettingsModel</name>
    <message>
        <source>Software Configuration</source>
        <translation>Software-Konfiguration</translation>
    </message>
    <message>
        <source>Hardware Configuration</source>
        <translation>Hardware-Konfiguration</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>Spracheinstellungen</translation>
    </message>
    <message>
        <source>Runs selection for Total Time</source>
        <translation>Läufe für die Gesamtzeit</translation>
    </message>
    <message>
        <source>System Status</source>
        <translation>Systemstatus</translation>
    </message>
    <message>
        <source>Export Log File</source>
        <translation>Protokolldatei exportieren</translation>
    </message>
    <message>
        <source>Print setup</source>
        <translation>Einstellungen drucken</translation>
    </message>
</context>
<context>
    <name>MenuRaceHardwareSettingsModel</name>
    <message>
        <source>Brevane Channel</source>
        <translation>Brevane-Kanal</translation>
    </message>
    <message>
        <source>Timing input thresholds</source>
        <translation>Schwellwerte der Eingänge</translation>
    </message>
    <message>
        <source>Touchscreen Test</source>
        <translation>Touchscreen-Test</translation>
    </message>
</context>
<context>
    <name>MenuRaceSelectionModel</name>
    <message>
        <source>Single starts</source>
        <translation>Einzelstart</translation>
    </message>
    <message>
        <source>SELECT CONFIGURATION</source>
        <translation>KONFIGURATION WÄHLEN</translation>
    </message>
    <message>
        <source>Group starts</source>
        <translation>Gruppenstart</translation>
    </message>
    <message>
        <source>Simple Stopwatch</source>
        <translation>Einfache Stoppuhr</translation>
    </message>
    <message>
        <source>Parallel</source>
        <translation>Parallel</translation>
    </message>
    <message>
        <source>Show Jumping</source>
        <translation>Springreiten</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation>Schwimmen</translation>
    </message>
    <message>
        <source>Pc-Online</source>
        <translation>PC-Online</translation>
    </message>
    <message>
        <source>Vintage Cars</source>
        <translation>Oldtimer</translation>
    </message>
    <message>
        <source>Dual Timer</source>
        <translation>Doppel-Timer</translation>
    </message>
    <message>
        <source>Training Light</source>
        <translation>Trainingslicht</translation>
    </message>
    <message>
        <source>Vintage Cars Training</source>
        <translation>Oldtimer-Training</translation>
    </message>
</context>
<context>
    <name>MenuRaceSettingsModel</name>
    <message>
        <source>QivPro Settings</source>
        <translation>QivPro-Einstellungen</translation>
    </message>
    <message>
        <source>Time Accuracy</source>
        <translation>Zeitgenauigkeit</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>PC-Kommunikation</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Anzeigetafel</translation>
    </message>
    <message>
        <source>Import / Export</source>
        <translation>Import / Export</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Eingänge</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Bluetooth Pair devices</source>
        <translation>Bluetooth-Geräte koppeln</translation>
    </message>
    <message>
        <source>Bluetooth: Pair devices</source>
        <translation>Bluetooth: Geräte koppeln</translation>
    </message>
    <message>
        <source>Bluetooth Nelvora Settings</source>
        <translation>Bluetooth Nelvora-Einstellungen</translation>
    </message>
    <message>
        <source>Bluetooth: Nelvora Settings</source>
        <translation>Bluetooth: Nelvora-Einstellungen</translation>
    </message>
    <message>
        <source>Signal Lights</source>
        <translation>Signalleuchten</translation>
    </message>
    <message>
        <source>Speed Bases</source>
        <translation>Messstrecken</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Modem</translation>
    </message>
    <message>
        <source>Weather Station</source>
        <translation>Wetterstation</translation>
    </message>
</context>
<context>
    <name>MenuSettingsModel</name>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>Spracheinstellungen</translation>
    </message>
    <message>
        <source>Import / Export</source>
        <translation>Import / Export</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Brevane Channel</source>
        <translation>Brevane-Kanal</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Bluetooth Pair devices</source>
        <translation>Bluetooth-Geräte koppeln</translation>
    </message>
    <message>
        <source>Bluetooth: Pair devices</source>
        <translation>Bluetooth: Geräte koppeln</translation>
    </message>
    <message>
        <source>Bluetooth Nelvora Settings</source>
        <translation>Bluetooth Nelvora-Einstellungen</translation>
    </message>
    <message>
        <source>Bluetooth: Nelvora Settings</source>
        <translation>Bluetooth: Nelvora-Einstellungen</translation>
    </message>
    <message>
        <source>Touchscreen Test</source>
        <translation>Touchscreen-Test</translation>
    </message>
    <message>
        <source>Battery Calibration</source>
        <translation>Batterie-Kalibrierung</translation>
    </message>
    <message>
        <source>Timing Base Calibration</source>
        <translation>Zeitbasis-Kalibrierung</translation>
    </message>
    <message>
        <source>System Status</source>
        <translation>Systemstatus</translation>
    </message>
    <message>
        <source>Hardware Configuration</source>
        <translation>Hardware-Konfiguration</translation>
    </message>
    <message>
        <source>Export Log File</source>
        <translation>Protokolldatei exportieren</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Version Type</source>
        <translation>Versionstyp</translation>
    </message>
    <message>
        <source>Color Test</source>
        <translation>Farbtest</translation>
    </message>
</context>
<context>
    <name>MenuSettingsShowJumpingModel</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Phases &amp; Signals Settings</source>
        <translation>Einstellungen Phasen &amp; Signale</translation>
    </message>
    <message>
        <source>Phases &amp; Signals
Settings</source>
        <translation>Phasen &amp; Signale
Einstellungen</translation>
    </message>
    <message>
        <source>Penalty &amp; Times Settings</source>
        <translation>Einstellungen Strafen &amp; Zeiten</translation>
    </message>
    <message>
        <source>Penalty &amp; Times
Settings</source>
        <translation>Strafen &amp; Zeiten
Einstellungen</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>General
Settings</source>
        <translation>Allgemeine
Einstell.</translation>
    </message>
</context>
<context>
    <name>MenuShowJumpingModel</name>
    <message>
        <source>Timing</source>
        <translation>Zeitnahme</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Ranglisten</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>Athleten</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>Ausdrucke</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Startlisten</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>PC-Kommunikation</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Rechner</translation>
    </message>
</context>
<context>
    <name>MenuSimpleStopwatchModel</name>
    <message>
        <source>Timing</source>
        <translation>Zeitnahme</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Ranglisten</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>Athleten</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>Ausdrucke</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Startlisten</translation>
    </message>
    <message>
        <source>Hippodrome Sequences</source>
        <translation>Hippodrom-Sequenzen</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>Computerverbindung</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>SELECT CONFIGURATION</source>
        <translation>KONFIGURATION WÄHLEN</translation>
    </message>
    <message>
        <source>Disqualified/DNS/DNF</source>
        <translation>Disqualifiziert/DNS/DNF</translation>
    </message>
</context>
<context>
    <name>MenuSingleStartModel</name>
    <message>
        <source>Athletes</source>
        <translation>Athleten</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Startlisten</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Zeitnahme</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Ranglisten</translation>
    </message>
</context>
<context>
    <name>MenuSpeedBasesSettingsModel</name>
    <message>
        <source>Average speed base length</source>
        <translation>Länge der Messstrecke (Durchschnitt)</translation>
    </message>
    <message>
        <source>Radio speed base length</source>
        <translation>Länge der Funk-Messstrecke</translation>
    </message>
    <message>
        <source>Speed Settings</source>
        <translation>Einstellungen Geschwindigkeit</translation>
    </message>
</context>
<context>
    <name>MenuSwimmingModel</name>
    <message>
        <source>Timing</source>
        <translation>Zeiten</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Wertung</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>Athleten</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>Ausdrucke</translation>
    </message>
    <message>
        <source>Disqualified</source>
        <translation>Disqualifiz.</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>PC-Kommunikation</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>SELECT CONFIGURATION</source>
        <translation>KONFIGURATION WÄHLEN</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
</context>
<context>
    <name>MenuSynchroModel</name>
    <message>
        <source>Test Synchro</source>
        <translation>Synchronisation testen</translation>
    </message>
    <message>
        <source>Set Synchronization</source>
        <translation>Synchronisation einstellen</translation>
    </message>
    <message>
        <source>Modify Synchro</source>
        <translation>Synchronisation ändern</translation>
    </message>
    <message>
        <source>GPS &amp; Time Zone</source>
        <translation>GPS &amp; Zeitzone</translation>
    </message>
    <message>
        <source>Synchro Output</source>
        <translation>Ausgang Synchronisation</translation>
    </message>
</context>
<context>
    <name>MenuTestHardwareModel</name>
    <message>
        <source>Status Line</source>
        <translation>Status der Eingänge</translation>
    </message>
    <message>
        <source>Test Radio Signal</source>
        <translation>Funksignal testen</translation>
    </message>
</context>
<context>
    <name>MenuTrainingLightModel</name>
    <message>
        <source>Athletes</source>
        <translation>Athleten</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Startlisten</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Zeitnahme</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Ranglisten</translation>
    </message>
</context>
<context>
    <name>MenuVintageCarsTrainingModel</name>
    <message>
        <source>Athletes</source>
        <translation>Athleten</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Startlisten</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Zeitnahme</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Ranglisten</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Add Number</source>
        <translation>Nummer hinzufügen</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Anrufen</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Annehmen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Insert the phone number</source>
        <translation>Telefonnummer eingeben</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Serial type</source>
        <translation>Schnittstellentyp</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Netzbetreiber</translation>
    </message>
    <message>
        <source>SIM</source>
        <translation>SIM</translation>
    </message>
    <message>
        <source>Print net time</source>
        <translation>Nettozeit drucken</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Force arrival times on displayboard</source>
        <translation>Zielzeiten auf Anzeigetafel erzwingen</translation>
    </message>
</context>
<context>
    <name>ModifySynchro</name>
    <message>
        <source>Error in inserting time</source>
        <translation>Fehler bei der Zeiteingabe</translation>
    </message>
    <message>
        <source>Time has been modified</source>
        <translation>Die Uhrzeit wurde geändert</translation>
    </message>
    <message>
        <source>Delta time</source>
        <translation>Zeitdifferenz</translation>
    </message>
    <message>
        <source>Delta date</source>
        <translation>Datumsdifferenz</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Vorgang</translation>
    </message>
    <message>
        <source>Modify time</source>
        <translation>Uhrzeit ändern</translation>
    </message>
</context>
<context>
    <name>NewReleaseAvailable</name>
    <message>
        <source>New release is available: </source>
        <translation>Neue Version verfügbar: </translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
</context>
<context>
    <name>NextToItem</name>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Chall.</source>
        <extracomment>Challenge</extracomment>
        <translation>Chall.</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>Forerunner</extracomment>
        <translation>V</translation>
    </message>
</context>
<context>
    <name>OffLineDataTransmission</name>
    <message>
        <source>OffLine data Transmission</source>
        <translation>Offline-Datenübertragung</translation>
    </message>
    <message>
        <source>Send data</source>
        <translation>Daten senden</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Prüfung</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Times of day</source>
        <translation>Tageszeiten</translation>
    </message>
    <message>
        <source>Total times</source>
        <translation>Gesamtzeiten</translation>
    </message>
    <message>
        <source>Run times</source>
        <translation>Laufzeiten</translation>
    </message>
    <message>
        <source>Lap times</source>
        <translation>Rundenzeiten</translation>
    </message>
    <message>
        <source>Dns/Dnf/Disq</source>
        <translation>DNS/DNF/Disq.</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Ausgelassen</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Press ESC to quit</source>
        <translation>ESC drücken zum Beenden</translation>
    </message>
    <message>
        <source>Wait please...</source>
        <translation>Bitte warten...</translation>
    </message>
</context>
<context>
    <name>OnLineDataOutputSetup</name>
    <message>
        <source>OnLine data output setup</source>
        <translation>Online-Datenausgabe einrichten</translation>
    </message>
    <message>
        <source>Times of day</source>
        <translation>Tageszeiten</translation>
    </message>
    <message>
        <source>Total times</source>
        <translation>Gesamtzeiten</translation>
    </message>
    <message>
        <source>Run times</source>
        <translation>Laufzeiten</translation>
    </message>
    <message>
        <source>Lap times</source>
        <translation>Rundenzeiten</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Ausgelassen</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
</context>
<context>
    <name>OnlineRankingForm.ui</name>
    <message>
        <source>Rank</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Net time</source>
        <translation>Nettozeit</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Rückstand</translation>
    </message>
</context>
<context>
    <name>OnlineStartingListForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Startzeit</translation>
    </message>
</context>
<context>
    <name>OscillatorCalibrationPanel</name>
    <message>
        <source>Press button to start calibration</source>
        <translation>Taste drücken, um die Kalibrierung zu starten</translation>
    </message>
    <message>
        <source>Press button to start the test</source>
        <translation>Taste drücken, um den Test zu starten</translation>
    </message>
    <message>
        <source>STOP CALIBRATION</source>
        <translation>KALIBRIERUNG BEENDEN</translation>
    </message>
    <message>
        <source>START CALIBRATION</source>
        <translation>KALIBRIERUNG STARTEN</translation>
    </message>
    <message>
        <source>STOP TEST</source>
        <translation>TEST BEENDEN</translation>
    </message>
    <message>
        <source>START TEST</source>
        <translation>TEST STARTEN</translation>
    </message>
</context>
<context>
    <name>OtherPrintout</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>Suche Startnr.</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Suche #</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>Fehler bei der Eingabe des Laufs</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Insert the bib</source>
        <translation>Startnummer eingeben</translation>
    </message>
    <message>
        <source>Insert the row number</source>
        <translation>Zeilennummer eingeben</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>PDFPrinter</name>
    <message>
        <source>Combined</source>
        <translation>Kombiniert</translation>
    </message>
    <message>
        <source>Only General</source>
        <translation>Nur Gesamt</translation>
    </message>
    <message>
        <source>Only By runs</source>
        <translation>Nur nach Läufen</translation>
    </message>
    <message>
        <source>Only By athletes</source>
        <translation>Nur nach Athleten</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>By runs</source>
        <translation>Nach Läufen</translation>
    </message>
    <message>
        <source>Run %1</source>
        <translation>Lauf %1</translation>
    </message>
    <message>
        <source>By athletes</source>
        <translation>Nach Athleten</translation>
    </message>
    <message>
        <source>No group</source>
        <translation>Keine Gruppe</translation>
    </message>
    <message>
        <source>By groups</source>
        <translation>Nach Gruppen</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Report type</source>
        <translation>Berichtsart</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>No data</source>
        <translation>Keine Daten</translation>
    </message>
</context>
<context>
    <name>PanneroEmulatorForm.ui</name>
    <message>
        <source>Displayboard emulator</source>
        <translation>Anzeigetafel-Emulator</translation>
    </message>
</context>
<context>
    <name>PcOnlinePages</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>Events sent again</source>
        <translation>Ereignisse erneut gesendet</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Excel-Export</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Excel-Datei exportiert</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Fehler beim Exportieren der Excel-Datei</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Skip Event</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>Annullieren</translation>
    </message>
    <message>
        <source>Skip All</source>
        <translation>Alle übersp.</translation>
    </message>
    <message>
        <source>Annul All</source>
        <translation>Alle annull.</translation>
    </message>
    <message>
        <source>Resend Events</source>
        <translation>Erneut senden</translation>
    </message>
    <message>
        <source>No function on this key now</source>
        <translation>Diese Taste hat jetzt keine Funktion</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Logical</source>
        <translation>Logisch</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Spalte</translation>
    </message>
    <message>
        <source>Select a row first</source>
        <translation>Zuerst eine Zeile wählen</translation>
    </message>
</context>
<context>
    <name>PrgCountdown</name>
    <message>
        <source>Single</source>
        <translation>Einzeln</translation>
    </message>
    <message>
        <source>Cyclic</source>
        <translation>Zyklisch</translation>
    </message>
    <message>
        <source>Init Time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Delete Event</source>
        <translation>Ereignis löschen</translation>
    </message>
</context>
<context>
    <name>PrgCountdownForm</name>
    <message>
        <source>Init Time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Einzeln</translation>
    </message>
    <message>
        <source>Cyclic</source>
        <translation>Zyklisch</translation>
    </message>
    <message>
        <source>Repetition</source>
        <translation>Wiederholung</translation>
    </message>
</context>
<context>
    <name>PrgDualTimer</name>
    <message>
        <source>RED</source>
        <translation type="vanished">ROT</translation>
    </message>
    <message>
        <source>R</source>
        <comment>RED</comment>
        <translation type="vanished">R</translation>
    </message>
    <message>
        <source>BLUE</source>
        <translation type="vanished">BLAU</translation>
    </message>
    <message>
        <source>B</source>
        <comment>BLUE</comment>
        <translation type="vanished">B</translation>
    </message>
    <message>
        <source>WHITE</source>
        <translation type="vanished">WEISS</translation>
    </message>
    <message>
        <source>W</source>
        <comment>WHITE</comment>
        <translation type="vanished">W</translation>
    </message>
    <message>
        <source>GREEN</source>
        <translation type="vanished">GRÜN</translation>
    </message>
    <message>
        <source>G</source>
        <comment>GREEN</comment>
        <translation type="vanished">G</translation>
    </message>
    <message>
        <source>YELLOW</source>
        <translation type="vanished">GELB</translation>
    </message>
    <message>
        <source>Y</source>
        <comment>YELLOW</comment>
        <translation type="vanished">Y</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Anzeigetafel</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Startlisten</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Ranglisten</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Edit events</source>
        <translation>Ereignisse bearbeiten</translation>
    </message>
    <message>
        <source>Qualifications</source>
        <translation>Qualifikation</translation>
    </message>
    <message>
        <source>Sixteenths</source>
        <translation>Sechzehntelfinale</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>Achtelfinale</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>Viertelfinale</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>Halbfinale</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>Finale</translation>
    </message>
</context>
<context>
    <name>PrgDualTimerForm</name>
    <message>
        <source>Forerunner</source>
        <translation>Vorläufer</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Laps</source>
        <translation>Runden</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Fast
Edit</source>
        <translation>Schnell-
bearb.</translation>
    </message>
</context>
<context>
    <name>PrgParallelSlalom</name>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Zeitnahme</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Start light</source>
        <translation>Startampel</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Abstand</translation>
    </message>
</context>
<context>
    <name>PrgPcOnline</name>
    <message>
        <source>Tube
Filter</source>
        <translation>Schlauch-
filter</translation>
    </message>
    <message>
        <source>START
Filter</source>
        <translation>START-
Filter</translation>
    </message>
    <message>
        <source>Manual
Filter</source>
        <translation>Filter
manuell</translation>
    </message>
    <message>
        <source>STOP
Filter</source>
        <translation>STOPP-
Filter</translation>
    </message>
    <message>
        <source>Show
Annulled</source>
        <translation>Annullierte
zeigen</translation>
    </message>
    <message>
        <source>LAP
Filter</source>
        <translation>RUNDEN-
Filter</translation>
    </message>
    <message>
        <source>Show
Stations</source>
        <translation>Mess-
stellen</translation>
    </message>
    <message>
        <source>Event in
Memory</source>
        <translation>Ereignisse
im Speicher</translation>
    </message>
    <message>
        <source>Reprint</source>
        <translation>Neu drucken</translation>
    </message>
    <message>
        <source>Holdoff Time T.</source>
        <translation>Sperrz. S.</translation>
    </message>
    <message>
        <source>Holdoff Time M.</source>
        <translation>Sperrz. M.</translation>
    </message>
    <message>
        <source>Fast Tube</source>
        <translation>Schnellschlauch</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>Suche Startnr.</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Suche #</translation>
    </message>
    <message>
        <source>Advance Tube</source>
        <translation>Schlauch weiter</translation>
    </message>
    <message>
        <source>Filter Bib</source>
        <translation>Filter Startnr.</translation>
    </message>
    <message>
        <source>Delete Filter</source>
        <translation>Filter löschen</translation>
    </message>
    <message>
        <source>Select a row first</source>
        <translation>Zuerst eine Zeile wählen</translation>
    </message>
    <message>
        <source>Please insert the number</source>
        <translation>Bitte die Nummer eingeben</translation>
    </message>
    <message>
        <source>Insert the Holdoff Time for the Tubes [ms]</source>
        <translation>Sperrzeit der Schläuche eingeben [ms]</translation>
    </message>
    <message>
        <source>Insert the Holdoff Time for the Manuals [ms]</source>
        <translation>Sperrzeit der manuellen Ereignisse eingeben [ms]</translation>
    </message>
    <message>
        <source>This column can&apos;t be edited</source>
        <translation>Diese Spalte kann nicht bearbeitet werden</translation>
    </message>
    <message>
        <source>Please insert the number of tubes</source>
        <translation>Bitte die Anzahl der Schläuche eingeben</translation>
    </message>
</context>
<context>
    <name>PrgPcOnlineForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Flag</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Logical</source>
        <translation>Logisch</translation>
    </message>
    <message>
        <source>Physical</source>
        <translation>Physisch</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Passages:</source>
        <translation>Durchfahrten:</translation>
    </message>
    <message>
        <source>Running:</source>
        <translation>Laufzeit:</translation>
    </message>
    <message>
        <source>Tubes:</source>
        <translation>Schläuche:</translation>
    </message>
    <message>
        <source>Mem: </source>
        <translation>Speicher: </translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Messstelle</translation>
    </message>
</context>
<context>
    <name>PrgPcOnlineStart</name>
    <message>
        <source>START
Filter</source>
        <translation>START-
Filter</translation>
    </message>
    <message>
        <source>LAP
Filter</source>
        <translation>RUNDEN-
Filter</translation>
    </message>
    <message>
        <source>Show
Annulled</source>
        <translation>Annullierte
zeigen</translation>
    </message>
    <message>
        <source>Start
List</source>
        <translation>Start-
liste</translation>
    </message>
    <message>
        <source>Rep</source>
        <translation>Wdh</translation>
    </message>
    <message>
        <source>Sema</source>
        <translation>Ampel</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Sema Settings</source>
        <translation>Ampel-Einst.</translation>
    </message>
    <message>
        <source>Disable Forer.</source>
        <translation>Vorläufer aus</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>Vorläufer</translation>
    </message>
    <message>
        <source>Switch the start light off first</source>
        <translation>Zuerst die Startampel ausschalten</translation>
    </message>
    <message>
        <source>This column can&apos;t be edited</source>
        <translation>Diese Spalte kann nicht bearbeitet werden</translation>
    </message>
</context>
<context>
    <name>PrgPcOnlineStartForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Flag</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Logical</source>
        <translation>Logisch</translation>
    </message>
    <message>
        <source>Physical</source>
        <translation>Physisch</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Mem: </source>
        <translation>Speicher: </translation>
    </message>
    <message>
        <source>FALSE START</source>
        <translation>FEHLSTART</translation>
    </message>
</context>
<context>
    <name>PrgShowJumping</name>
    <message>
        <source>Insert the new value</source>
        <translation>Neuen Wert eingeben</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>ALT + ENTER to continue</source>
        <translation>ALT + ENTER zum Fortfahren</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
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
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Out of Race</source>
        <translation>Ausgeschieden</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Max Time</source>
        <translation>Max. Zeit</translation>
    </message>
    <message>
        <source>Time Limit</source>
        <translation>Zeitlimit</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>Vorläufer</translation>
    </message>
    <message>
        <source>Total Penalty</source>
        <translation>Gesamtstrafe</translation>
    </message>
    <message>
        <source>TP</source>
        <translation>TP</translation>
    </message>
    <message>
        <source>Penalty</source>
        <translation>Strafe</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Time Correction</source>
        <translation>Zeitkorrektur</translation>
    </message>
    <message>
        <source>CT</source>
        <translation>CT</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>T &gt; Max Time</source>
        <translation>T &gt; Max. Zeit</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
</context>
<context>
    <name>PrgSimpleStopwatch</name>
    <message>
        <source>Race</source>
        <translation>Rennen</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>N.</source>
        <comment>Number</comment>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Rückwärts</translation>
    </message>
    <message>
        <source>Set last lap</source>
        <translation>Letzte Runde setzen</translation>
    </message>
    <message>
        <source>Lap Number</source>
        <translation>Rundenzahl</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Init Time</source>
        <translation>Anfangszeit</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Versuch</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Modify Start</source>
        <translation>Start ändern</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Modify Time</source>
        <translation>Zeit ändern</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Excel-Export</translation>
    </message>
    <message>
        <source>Delete last Ev.</source>
        <translation>Letztes Ereig. lösch.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Pause Time</source>
        <translation>Zeit anhalten</translation>
    </message>
    <message>
        <source>Duplicate Event</source>
        <translation>Ereignis duplizieren</translation>
    </message>
    <message>
        <source>ALT + ENTER to continue</source>
        <translation>ALT + ENTER zum Fortfahren</translation>
    </message>
    <message>
        <source>Hippodrome Sequences</source>
        <translation>Hippodrom-Sequenzen</translation>
    </message>
    <message>
        <source>START TIME: </source>
        <translation>STARTZEIT: </translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Fehler bei der Zeiteingabe</translation>
    </message>
    <message>
        <source>Error in inserting number</source>
        <translation>Fehler bei der Nummerneingabe</translation>
    </message>
</context>
<context>
    <name>PrgSimpleStopwatchForm.ui</name>
    <message>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Lap Time</source>
        <translation>Rundenzeit</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Nr</source>
        <comment>Number</comment>
        <translation>Nr</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschw.</translation>
    </message>
    <message>
        <source>Lap Sp.</source>
        <translation>Rd.-Geschw.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Versuch</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>RUNDE</translation>
    </message>
</context>
<context>
    <name>PrgSingleStart</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Zwischenzeit</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>Arrival</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Edit events</source>
        <translation>Ereignisse bearbeiten</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Zeitnahme</translation>
    </message>
    <message>
        <source>Run %1</source>
        <translation>Lauf %1</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Tafel</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Haltezeit</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Ampel</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>Rangliste</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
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
        <translation>Rd.</translation>
    </message>
    <message>
        <source>Lap Numer</source>
        <translation>Rundennr.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Flag</source>
        <translation>Flag</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Dg.</translation>
    </message>
    <message>
        <source>Rk</source>
        <comment>Rank</comment>
        <translation>Rg</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>WK</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>RD.</translation>
    </message>
    <message>
        <source>Annul Race</source>
        <translation>WK annull.</translation>
    </message>
    <message>
        <source>Select the printout mode</source>
        <translation>Druckmodus wählen</translation>
    </message>
    <message>
        <source>Print all races?</source>
        <translation>Alle Wettkämpfe drucken?</translation>
    </message>
    <message>
        <source>Change Rearm T.</source>
        <translation>Reset-Zeit änd.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbr.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Races List</source>
        <translation>WK-Liste</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
</context>
<context>
    <name>PrgSwimmingForm.ui</name>
    <message>
        <source>Qualifications</source>
        <translation>Qualifikation</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>Achtelfinale</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>Viertelfinale</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>Halbfinale</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>Finale</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serien</translation>
    </message>
    <message>
        <source>Crawl</source>
        <translation>Kraul</translation>
    </message>
    <message>
        <source>Frog</source>
        <translation>Brust</translation>
    </message>
    <message>
        <source>Backstroke</source>
        <translation>Rücken</translation>
    </message>
    <message>
        <source>Butterfly</source>
        <translation>Schmetterling</translation>
    </message>
    <message>
        <source>Dolphin</source>
        <translation>Delfin</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>Mix</translation>
    </message>
    <message>
        <source>Men</source>
        <translation>Herren</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>Damen</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evt.</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Rearm [s]</source>
        <translation>Reset [s]</translation>
    </message>
    <message>
        <source>Distance[m]</source>
        <translation>Distanz[m]</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>WK</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>RD.</translation>
    </message>
    <message>
        <source>LANE</source>
        <translation>BAHN</translation>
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
        <translation>ZEIT</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>DIR</translation>
    </message>
    <message>
        <source>Time List</source>
        <translation>Zeitliste</translation>
    </message>
    <message>
        <source>Time Sequence</source>
        <translation>Zeitabfolge</translation>
    </message>
    <message>
        <source>Missing List</source>
        <translation>Fehlliste</translation>
    </message>
</context>
<context>
    <name>PrgTrainingLight</name>
    <message>
        <source>Training light</source>
        <translation>Trainingslicht</translation>
    </message>
    <message>
        <source>Missed gate</source>
        <translation>Torfehler</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
</context>
<context>
    <name>PrgVintageCarsTraining</name>
    <message>
        <source>Vintage cars training</source>
        <translation>Oldtimer-Training</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Lap time</source>
        <translation>Rundenz.</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Prüf.</translation>
    </message>
    <message>
        <source>Ref.</source>
        <translation>Ref.</translation>
    </message>
    <message>
        <source>Avg dev.</source>
        <translation>Mittl. Abw.</translation>
    </message>
    <message>
        <source>Sum dev.</source>
        <translation>Summe Abw.</translation>
    </message>
    <message>
        <source>Trials</source>
        <translation>Prüfungen</translation>
    </message>
    <message>
        <source>Tubes</source>
        <translation>Schläuche</translation>
    </message>
    <message>
        <source>Edit tubes</source>
        <translation>Schläuche bearb.</translation>
    </message>
    <message>
        <source>Stretch %1: the time is not valid</source>
        <translation>Abschnitt %1: die Zeit ist ungültig</translation>
    </message>
    <message>
        <source>The tube sequence is not valid</source>
        <translation>Die Schlauchfolge ist ungültig</translation>
    </message>
    <message>
        <source>Tube sequence saved</source>
        <translation>Schlauchfolge gespeichert</translation>
    </message>
    <message>
        <source>Tube sequence</source>
        <translation>Schlauchfolge</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Referenz</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Print all</source>
        <translation>Alle drucken</translation>
    </message>
</context>
<context>
    <name>PrinterSettings</name>
    <message>
        <source>Printer Settings</source>
        <translation>Drucker-Einstellungen</translation>
    </message>
</context>
<context>
    <name>Printout</name>
    <message>
        <source>Printout</source>
        <translation>Ausdruck</translation>
    </message>
</context>
<context>
    <name>PrintoutEventsList</name>
    <message>
        <source>No events</source>
        <translation>Keine Ereignisse</translation>
    </message>
</context>
<context>
    <name>PrintoutLimits</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Excel-Export</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Suche #</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>Fehler bei der Eingabe des Laufs</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Excel-Datei exportiert</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Fehler beim Exportieren der Excel-Datei</translation>
    </message>
    <message>
        <source>Insert the row number</source>
        <translation>Zeilennummer eingeben</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>From Time</source>
        <translation>Von Zeit</translation>
    </message>
    <message>
        <source>From Date</source>
        <translation>Von Datum</translation>
    </message>
    <message>
        <source>To Time</source>
        <translation>Bis Zeit</translation>
    </message>
    <message>
        <source>To Date</source>
        <translation>Bis Datum</translation>
    </message>
    <message>
        <source>Last # events</source>
        <translation>Letzte # Ereignisse</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOPP</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>RUNDE</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Ereignisse</translation>
    </message>
    <message>
        <source>Annulled</source>
        <translation>Annulliert</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Ausgelassen</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Merkmale</translation>
    </message>
</context>
<context>
    <name>ProtocolType</name>
    <message>
        <source>Protocol Type</source>
        <translation>Protokolltyp</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Ranking</source>
        <translation type="vanished">Rangliste</translation>
    </message>
</context>
<context>
    <name>Qiv2NetConfiguration</name>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Send Events</source>
        <translation>Ereignisse senden</translation>
    </message>
    <message>
        <source>Send Athletes</source>
        <translation>Athleten senden</translation>
    </message>
    <message>
        <source>Send Starting Lists</source>
        <translation>Startlisten senden</translation>
    </message>
    <message>
        <source>Send Groups</source>
        <translation>Gruppen senden</translation>
    </message>
    <message>
        <source>Send Displayboards</source>
        <translation>Anzeigetafeln senden</translation>
    </message>
    <message>
        <source>Send Configuration</source>
        <translation>Konfiguration senden</translation>
    </message>
    <message>
        <source>Print Data From Net</source>
        <translation>Daten aus dem Netz drucken</translation>
    </message>
    <message>
        <source>Configuration From Net</source>
        <translation>Konfiguration aus dem Netz</translation>
    </message>
    <message>
        <source>Displayboards From Net</source>
        <translation>Anzeigetafeln aus dem Netz</translation>
    </message>
    <message>
        <source>Synched</source>
        <translation>Synchronisiert</translation>
    </message>
    <message>
        <source>SN Master</source>
        <translation>SN Master</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>End Point</source>
        <translation>Endpunkt</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
</context>
<context>
    <name>RaceConfigSwimming</name>
    <message>
        <source>Confirm</source>
        <translation>Bestät.</translation>
    </message>
    <message>
        <source># Impulses</source>
        <translation># Impulse</translation>
    </message>
    <message>
        <source>Laps</source>
        <translation>Rdn.</translation>
    </message>
    <message>
        <source>Error in inserting value in %1</source>
        <translation>Fehler bei Werteingabe in %1</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Nr.</translation>
    </message>
</context>
<context>
    <name>RaceConfigSwimmingForm.ui</name>
    <message>
        <source>Laps</source>
        <translation>Rdn.</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>WK</translation>
    </message>
    <message>
        <source>Distance[m]</source>
        <translation>Distanz[m]</translation>
    </message>
    <message>
        <source>Rearm [s]</source>
        <translation>Reset [s]</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evt.</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Lane</source>
        <translation>Bahn</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestät.</translation>
    </message>
</context>
<context>
    <name>RaceConfiguration</name>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>INSERT THE RACE DATA</source>
        <translation>WETTKAMPFDATEN EINGEBEN</translation>
    </message>
</context>
<context>
    <name>RaceData</name>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Race name</source>
        <translation>Wettkampfname</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
</context>
<context>
    <name>RaceList</name>
    <message>
        <source>Recall</source>
        <translation>Aufrufen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete the race %1</source>
        <translation>Wettkampf %1 löschen</translation>
    </message>
    <message>
        <source>Race name</source>
        <translation>Wettkampfname</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>No races</source>
        <translation>Keine Wettkämpfe</translation>
    </message>
</context>
<context>
    <name>Rank, Lane</name>
    <message>
        <source>R   L%3.1u</source>
        <translation>R   B%3.1u</translation>
    </message>
</context>
<context>
    <name>Rank, Number</name>
    <message>
        <source>R   N%3.1u</source>
        <translation>R   N%3.1u</translation>
    </message>
</context>
<context>
    <name>Ranking</name>
    <message>
        <source>Hide online</source>
        <translation>Online ausblenden</translation>
    </message>
    <message>
        <source>Online ranking</source>
        <translation>Online-Rangliste</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Excel-Export</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Net time</source>
        <translation>Nettozeit</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Rückstand</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Keine Ergebnisse</translation>
    </message>
    <message>
        <source>PDF saved: %1</source>
        <translation>PDF gespeichert: %1</translation>
    </message>
    <message>
        <source>Error to save the PDF file</source>
        <translation>Fehler beim Speichern der PDF-Datei</translation>
    </message>
</context>
<context>
    <name>RawEventsBoxForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Logical</source>
        <translation>Logisch</translation>
    </message>
    <message>
        <source>Physical</source>
        <translation>Physisch</translation>
    </message>
    <message>
        <source>Net Time</source>
        <translation>Nettozeit</translation>
    </message>
</context>
<context>
    <name>ReferenceData</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Tube</source>
        <translation>Schlauch</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Fehler bei der Zeiteingabe</translation>
    </message>
    <message>
        <source>Error in inserting number</source>
        <translation>Fehler bei der Nummerneingabe</translation>
    </message>
    <message>
        <source>No reference data: F1 adds a sector</source>
        <translation>Keine Referenzdaten: F1 fügt einen Sektor hinzu</translation>
    </message>
</context>
<context>
    <name>ReferenceDataForm.ui</name>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>- SEC</source>
        <translation>- SEK</translation>
    </message>
    <message>
        <source>SECTOR TIME</source>
        <translation>SEKTORZEIT</translation>
    </message>
    <message>
        <source>+ SEC</source>
        <translation>+ SEK</translation>
    </message>
</context>
<context>
    <name>RowDel</name>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>SemaSequence</name>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Yellow Pixel</source>
        <translation>Gelbes Pixel</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Bip</source>
        <translation>Piep</translation>
    </message>
    <message>
        <source>Boop</source>
        <translation>Bup</translation>
    </message>
    <message>
        <source>Long Bip</source>
        <translation>Langer Piep</translation>
    </message>
    <message>
        <source>Long Boop</source>
        <translation>Langer Bup</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Fehlstart</translation>
    </message>
    <message>
        <source>No False</source>
        <translation>Kein Fehlstart</translation>
    </message>
    <message>
        <source>Alpine ski</source>
        <translation>Ski alpin</translation>
    </message>
    <message>
        <source>Nordik ski</source>
        <translation>Ski nordisch</translation>
    </message>
    <message>
        <source>Rally</source>
        <translation>Rallye</translation>
    </message>
    <message>
        <source>Shakedown</source>
        <translation>Shakedown</translation>
    </message>
    <message>
        <source>Up hill no Countdown</source>
        <translation>Bergrennen ohne Countdown</translation>
    </message>
    <message>
        <source>Up hill Countdown</source>
        <translation>Bergrennen mit Countdown</translation>
    </message>
    <message>
        <source>Copy from</source>
        <translation>Kopieren von</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Export File</source>
        <translation>Datei exportieren</translation>
    </message>
    <message>
        <source>Add step</source>
        <translation>Schritt hinzufügen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Copy sequence from</source>
        <translation>Sequenz kopieren von</translation>
    </message>
    <message>
        <source>Reset this sequence to default</source>
        <translation>Diese Sequenz auf die Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>Export file done</source>
        <translation>Datei exportiert</translation>
    </message>
    <message>
        <source>Error to export file</source>
        <translation>Fehler beim Exportieren der Datei</translation>
    </message>
    <message>
        <source>Signal Lights</source>
        <translation>Signalleuchten</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Ampel</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>False start</source>
        <translation>Fehlstart</translation>
    </message>
</context>
<context>
    <name>SemaSettings</name>
    <message>
        <source>Signal Lights</source>
        <translation>Signalleuchten</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Auto Start</source>
        <translation>Autostart</translation>
    </message>
    <message>
        <source>Alpine ski</source>
        <translation>Ski alpin</translation>
    </message>
    <message>
        <source>Nordik ski</source>
        <translation>Ski nordisch</translation>
    </message>
    <message>
        <source>Rally</source>
        <translation>Rallye</translation>
    </message>
    <message>
        <source>Shakedown</source>
        <translation>Shakedown</translation>
    </message>
    <message>
        <source>Up hill no Countdown</source>
        <translation>Bergrennen ohne Countdown</translation>
    </message>
    <message>
        <source>Up hill Countdown</source>
        <translation>Bergrennen mit Countdown</translation>
    </message>
    <message>
        <source>Personal 1</source>
        <translation>Benutzer 1</translation>
    </message>
    <message>
        <source>Personal 2</source>
        <translation>Benutzer 2</translation>
    </message>
    <message>
        <source>Personal 3</source>
        <translation>Benutzer 3</translation>
    </message>
    <message>
        <source>All off</source>
        <translation>Alle aus</translation>
    </message>
    <message>
        <source>Only red</source>
        <translation>Nur Rot</translation>
    </message>
    <message>
        <source>Blinking red</source>
        <translation>Rot blinkend</translation>
    </message>
    <message>
        <source>All on</source>
        <translation>Alle an</translation>
    </message>
    <message>
        <source>No displayboard</source>
        <translation>Keine Anzeigetafel</translation>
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
        <translation>Aktive Sequenz</translation>
    </message>
    <message>
        <source>Sequence mode</source>
        <translation>Sequenzmodus</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>Sequenz</translation>
    </message>
    <message>
        <source>Advise false start</source>
        <translation>Fehlstart melden</translation>
    </message>
    <message>
        <source>Auto create start</source>
        <translation>Start automatisch erstellen</translation>
    </message>
    <message>
        <source>Skip event if light is off</source>
        <translation>Ereignis überspringen, wenn die Ampel aus ist</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>Start Date</source>
        <translation>Startdatum</translation>
    </message>
    <message>
        <source>Repetition Time</source>
        <translation>Wiederholzeit</translation>
    </message>
    <message>
        <source>Restart with next minute</source>
        <translation>Neustart mit der nächsten Minute</translation>
    </message>
    <message>
        <source>Restart with next full minute after a pause</source>
        <translation>Nach einer Pause mit der nächsten vollen Minute neu starten</translation>
    </message>
    <message>
        <source>Internal sound</source>
        <translation>Interner Ton</translation>
    </message>
    <message>
        <source>Visual. with disabled sequence</source>
        <translation>Anzeige bei deaktivierter Sequenz</translation>
    </message>
    <message>
        <source>Displayboard type</source>
        <translation>Anzeigetafeltyp</translation>
    </message>
    <message>
        <source>False start from(0=disabled): -</source>
        <translation>Fehlstart ab (0=deaktiviert): -</translation>
    </message>
    <message>
        <source>False start to(0=disabled): +</source>
        <translation>Fehlstart bis (0=deaktiviert): +</translation>
    </message>
    <message>
        <source>Logic Channel for Track 1</source>
        <translation>Logischer Kanal für Bahn 1</translation>
    </message>
    <message>
        <source>Logic Channel for Track 2</source>
        <translation>Logischer Kanal für Bahn 2</translation>
    </message>
</context>
<context>
    <name>Serialout</name>
    <message>
        <source>Serialout</source>
        <translation>Serieller Ausgang</translation>
    </message>
</context>
<context>
    <name>SessionConfigSwimming</name>
    <message>
        <source>Confirm</source>
        <translation>Bestät.</translation>
    </message>
    <message>
        <source>Lap length</source>
        <translation>Rundenlg.</translation>
    </message>
    <message>
        <source>Pool length</source>
        <translation>Beckenlänge</translation>
    </message>
</context>
<context>
    <name>SessionConfigSwimmingForm.ui</name>
    <message>
        <source>Pool length</source>
        <translation>Beckenlänge</translation>
    </message>
    <message>
        <source>Lane</source>
        <translation>Bahn</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Use bibs</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Print headers</source>
        <translation>Kopf drucken</translation>
    </message>
    <message>
        <source>Use Lane 0/9</source>
        <translation>Bahnen 0/9</translation>
    </message>
    <message>
        <source>Right To Left</source>
        <translation>Rechts→links</translation>
    </message>
    <message>
        <source>Bottom to up</source>
        <translation>Unten→oben</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestät.</translation>
    </message>
</context>
<context>
    <name>SettingsDualTimer</name>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Different rank</source>
        <translation>Unterschiedlicher Rang</translation>
    </message>
    <message>
        <source>Same rank</source>
        <translation>Gleicher Rang</translation>
    </message>
    <message>
        <source>Same rank contiguous</source>
        <translation>Gleicher Rang, fortlaufend</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Display mode</source>
        <translation>Anzeigeart</translation>
    </message>
    <message>
        <source>LAP holdoff time[s]</source>
        <translation>LAP-Sperrzeit [s]</translation>
    </message>
    <message>
        <source>Number of events (Lap&gt;&gt;Stop)</source>
        <translation>Anz. Ereignisse (Runde&gt;&gt;Stopp)</translation>
    </message>
    <message>
        <source>Set the Number of events (Lap &gt;&gt; Stop)</source>
        <translation>Anzahl Ereignisse festlegen (Runde &gt;&gt; Stopp)</translation>
    </message>
    <message>
        <source>Color on Left</source>
        <translation>Farbe links</translation>
    </message>
    <message>
        <source>Color on Left on Displayboard</source>
        <translation>Farbe links auf Anzeigetafel</translation>
    </message>
    <message>
        <source>Discard half turn</source>
        <translation>Halbe Runde verwerfen</translation>
    </message>
    <message>
        <source>Reverse Initial Direction</source>
        <translation>Anfangsrichtung umkehren</translation>
    </message>
    <message>
        <source>Invert Track After Start</source>
        <translation>Bahn nach Start tauschen</translation>
    </message>
    <message>
        <source>Break line after event</source>
        <translation>Zeilenumbruch nach Ereignis</translation>
    </message>
    <message>
        <source>Set automatically LCK after every event</source>
        <translation>LCK nach jedem Ereignis automatisch setzen</translation>
    </message>
    <message>
        <source>Use Phase Bracket</source>
        <translation>Turnierbaum verwenden</translation>
    </message>
    <message>
        <source>Ranking by Challenges</source>
        <translation>Rangliste nach Duellen</translation>
    </message>
    <message>
        <source>Print Time of Day</source>
        <translation>Tageszeit drucken</translation>
    </message>
    <message>
        <source>Print all net times at stop</source>
        <translation>Alle Nettozeiten bei Stopp drucken</translation>
    </message>
    <message>
        <source>Use bib number in flag</source>
        <translation>Startnummer in Flagge verwenden</translation>
    </message>
    <message>
        <source>Ranking N best run</source>
        <translation>Rangliste N beste Läufe</translation>
    </message>
    <message>
        <source>Set the number of run for best time</source>
        <translation>Anzahl Läufe für Bestzeit festlegen</translation>
    </message>
    <message>
        <source>Tie mode</source>
        <translation>Gleichstandsmodus</translation>
    </message>
    <message>
        <source>Set the visualization mode when have same time</source>
        <translation>Anzeigemodus bei gleicher Zeit festlegen</translation>
    </message>
    <message>
        <source>Display Locked menu</source>
        <translation>Menü gesperrter Ereignisse anzeigen</translation>
    </message>
    <message>
        <source>Display locked event windows after opening the line</source>
        <translation>Fenster gesperrter Ereignisse nach Öffnen der Leitung anzeigen</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Fehler bei der Zeiteingabe</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>Fehler bei der Datumseingabe</translation>
    </message>
</context>
<context>
    <name>SettingsPageForm.ui</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>SettingsPcOnline</name>
    <message>
        <source>General Settings</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Holdoff Time T.[ms]</source>
        <translation>Sperrzeit Schlauch [ms]</translation>
    </message>
    <message>
        <source>Holdoff time of tube event</source>
        <translation>Sperrzeit der Schlauchereignisse</translation>
    </message>
    <message>
        <source>Holdoff Time M.[ms]</source>
        <translation>Sperrzeit manuell [ms]</translation>
    </message>
    <message>
        <source>Holdoff time of manual event</source>
        <translation>Sperrzeit der manuellen Ereignisse</translation>
    </message>
    <message>
        <source>Holdoff Time Fast Tube [ms]</source>
        <translation>Sperrzeit Schnellschlauch [ms]</translation>
    </message>
    <message>
        <source>Holdoff time of tube event with Fast Tube enabled</source>
        <translation>Sperrzeit der Schlauchereignisse bei aktivem Schnellschlauch</translation>
    </message>
    <message>
        <source>Max passage time [s]</source>
        <translation>Max. Durchfahrtszeit [s]</translation>
    </message>
    <message>
        <source>Confirm time [s]</source>
        <translation>Bestätigungszeit [s]</translation>
    </message>
    <message>
        <source>Maximum time of the vehicle passage</source>
        <translation>Maximale Durchfahrtszeit des Fahrzeugs</translation>
    </message>
    <message>
        <source>Time to confirm the event</source>
        <translation>Zeit zum Bestätigen des Ereignisses</translation>
    </message>
    <message>
        <source>Time to insert number [s]</source>
        <translation>Zeit für Nummerneingabe [s]</translation>
    </message>
    <message>
        <source>Time to insert number if doesn&apos;t exist the number (0 = disabled)</source>
        <translation>Zeit für die Eingabe der Nummer, wenn keine vorhanden ist (0 = deaktiviert)</translation>
    </message>
    <message>
        <source>Print skipped events</source>
        <translation>Übersprungene Ereignisse drucken</translation>
    </message>
    <message>
        <source>Number of events to resend</source>
        <translation>Anzahl erneut zu sendender Ereignisse</translation>
    </message>
    <message>
        <source>(0 = All)</source>
        <translation>(0 = alle)</translation>
    </message>
    <message>
        <source>Check events</source>
        <translation>Ereignisse prüfen</translation>
    </message>
    <message>
        <source>Check if event already exist</source>
        <translation>Prüfen, ob das Ereignis bereits existiert</translation>
    </message>
    <message>
        <source>Send only events with number</source>
        <translation>Nur Ereignisse mit Nummer senden</translation>
    </message>
    <message>
        <source>Send only events with valid bib number</source>
        <translation>Nur Ereignisse mit gültiger Startnummer senden</translation>
    </message>
    <message>
        <source>Always in edit</source>
        <translation>Immer im Bearbeitungsmodus</translation>
    </message>
    <message>
        <source>Print time immediately</source>
        <translation>Zeit sofort drucken</translation>
    </message>
    <message>
        <source>Bibs mode</source>
        <translation>Startnummernmodus</translation>
    </message>
    <message>
        <source>Set the bib after an event</source>
        <translation>Startnummer nach einem Ereignis setzen</translation>
    </message>
    <message>
        <source>Clear bib</source>
        <translation>Startnummer löschen</translation>
    </message>
    <message>
        <source>Maintain bib</source>
        <translation>Startnummer beibehalten</translation>
    </message>
    <message>
        <source>Increase bib</source>
        <translation>Startnummer erhöhen</translation>
    </message>
    <message>
        <source>Decrease bib</source>
        <translation>Startnummer verringern</translation>
    </message>
    <message>
        <source>New event after change</source>
        <translation>Neues Ereignis nach Änderung</translation>
    </message>
    <message>
        <source>Annull the previous event and create a new event with changes</source>
        <translation>Vorheriges Ereignis annullieren und ein neues Ereignis mit den Änderungen anlegen</translation>
    </message>
    <message>
        <source>Time to refresh list view [s]</source>
        <translation>Aktualisierungszeit der Liste [s]</translation>
    </message>
    <message>
        <source>Time to refresh list view in seconds. 0 to disable it</source>
        <translation>Aktualisierungszeit der Liste in Sekunden. 0 zum Deaktivieren</translation>
    </message>
    <message>
        <source>Display Locked menu</source>
        <translation>Menü gesperrter Ereignisse anzeigen</translation>
    </message>
    <message>
        <source>Display locked event windows after opening the line</source>
        <translation>Fenster gesperrter Ereignisse nach Öffnen der Leitung anzeigen</translation>
    </message>
</context>
<context>
    <name>SettingsPenaltyShowJumping</name>
    <message>
        <source>Start time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>Max time</source>
        <translation>Maximalzeit</translation>
    </message>
    <message>
        <source>Time limit</source>
        <translation>Zeitlimit</translation>
    </message>
    <message>
        <source>Coefficient Max Time</source>
        <translation>Koeffizient Maximalzeit</translation>
    </message>
    <message>
        <source>Seconds for Point</source>
        <translation>Sekunden pro Punkt</translation>
    </message>
    <message>
        <source>Settings Phase 1</source>
        <translation>Einstellungen Phase 1</translation>
    </message>
    <message>
        <source>Settings Phase 2</source>
        <translation>Einstellungen Phase 2</translation>
    </message>
    <message>
        <source>Settings Single Phase</source>
        <translation>Einstellungen Einzelphase</translation>
    </message>
    <message>
        <source>Max time F1 must be lower than Max time F1+F2!</source>
        <translation>Max. Zeit F1 muss kleiner als Max. Zeit F1+F2 sein!</translation>
    </message>
    <message>
        <source>Max time F1+F2 must be greater than Max time F1!</source>
        <translation>Max. Zeit F1+F2 muss größer als Max. Zeit F1 sein!</translation>
    </message>
    <message>
        <source>Print changed events</source>
        <translation>Geänderte Ereignisse drucken</translation>
    </message>
    <message>
        <source>Send changed events</source>
        <translation>Geänderte Ereignisse senden</translation>
    </message>
</context>
<context>
    <name>SettingsPhasesShowJumping</name>
    <message>
        <source>Phases Settings</source>
        <translation>Phaseneinstellungen</translation>
    </message>
    <message>
        <source>Track configuration</source>
        <translation>Bahnkonfiguration</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOPP</translation>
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
        <translation>Prüfungsart</translation>
    </message>
    <message>
        <source>Set the Concourse type</source>
        <translation>Prüfungsart festlegen</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Einzeln</translation>
    </message>
    <message>
        <source>2, single score</source>
        <translation>2, eine Wertung</translation>
    </message>
    <message>
        <source>2, two scores</source>
        <translation>2, zwei Wertungen</translation>
    </message>
    <message>
        <source>Consecutive Barrage</source>
        <translation>Direktes Stechen</translation>
    </message>
    <message>
        <source>Race to point</source>
        <translation>Punktespringen</translation>
    </message>
    <message>
        <source>Race to point (take delet.)</source>
        <translation>Punktespringen (mit gelöschten)</translation>
    </message>
    <message>
        <source>FISE Table first phase</source>
        <translation>FISE-Tabelle erste Phase</translation>
    </message>
    <message>
        <source>FISE Table</source>
        <translation>FISE-Tabelle</translation>
    </message>
    <message>
        <source>Set the FISE Table for first phase</source>
        <translation>FISE-Tabelle für erste Phase festlegen</translation>
    </message>
    <message>
        <source>Set the FISE Table</source>
        <translation>FISE-Tabelle festlegen</translation>
    </message>
    <message>
        <source>FISE Table second phase</source>
        <translation>FISE-Tabelle zweite Phase</translation>
    </message>
    <message>
        <source>Set the FISE Table for second phase</source>
        <translation>FISE-Tabelle für zweite Phase festlegen</translation>
    </message>
    <message>
        <source>End of first phase</source>
        <translation>Ende der ersten Phase</translation>
    </message>
    <message>
        <source>Start of second phase</source>
        <translation>Beginn der zweiten Phase</translation>
    </message>
    <message>
        <source>End of trial</source>
        <translation>Ende der Prüfung</translation>
    </message>
</context>
<context>
    <name>SettingsShowJumping</name>
    <message>
        <source>General Settings</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Delay RadioB Event [1/10s]</source>
        <translation>Verzögerung Funkereignis [1/10s]</translation>
    </message>
    <message>
        <source>Add previous run</source>
        <translation>Vorherigen Lauf addieren</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Time &amp; pen. at the begin</source>
        <translation>Zeit &amp; Str. am Anfang</translation>
    </message>
    <message>
        <source>Time &amp; pen. at the end</source>
        <translation>Zeit &amp; Str. am Ende</translation>
    </message>
    <message>
        <source>Only penalties at the begin</source>
        <translation>Nur Strafen am Anfang</translation>
    </message>
    <message>
        <source>Only penalties at the end</source>
        <translation>Nur Strafen am Ende</translation>
    </message>
    <message>
        <source>Only time at the begin</source>
        <translation>Nur Zeit am Anfang</translation>
    </message>
    <message>
        <source>Only time at the end</source>
        <translation>Nur Zeit am Ende</translation>
    </message>
    <message>
        <source>Take delay after countdown</source>
        <translation>Verzögerung nach Countdown anrechnen</translation>
    </message>
    <message>
        <source>Ranking based on</source>
        <translation>Rangliste nach</translation>
    </message>
    <message>
        <source>Second phase</source>
        <translation>Zweite Phase</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>First phase</source>
        <translation>Erste Phase</translation>
    </message>
    <message>
        <source>Point 2nd/Time 1st phase</source>
        <translation>Punkte 2./Zeit 1. Phase</translation>
    </message>
    <message>
        <source>Optimal time one side</source>
        <translation>Idealzeit eine Seite</translation>
    </message>
    <message>
        <source>Optimal time two sides</source>
        <translation>Idealzeit zwei Seiten</translation>
    </message>
    <message>
        <source>Delete after first phase</source>
        <translation>Ausscheiden nach Phase 1</translation>
    </message>
    <message>
        <source>Countdown on displayboard</source>
        <translation>Countdown auf Anzeigetafel</translation>
    </message>
    <message>
        <source>Visualize countdown on displayboard</source>
        <translation>Countdown auf Anzeigetafel anzeigen</translation>
    </message>
    <message>
        <source>Print Time of Day</source>
        <translation>Tageszeit drucken</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Auto lines block</source>
        <translation>Autom. Eingangssperre</translation>
    </message>
    <message>
        <source>Auto lines block after every event</source>
        <translation>Autom. Eingangssperre nach jedem Ereignis</translation>
    </message>
    <message>
        <source>Take penalty for 2nd phase</source>
        <translation>Strafe in 2. Phase übernehmen</translation>
    </message>
    <message>
        <source>Penalty Ranking</source>
        <translation>Rangliste Strafen</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Aufsteigend</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Absteigend</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank</source>
        <translation>Gleiche Strafe - gleicher Rang</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank
(First phase)</source>
        <translation>Gleiche Strafe - gleicher Rang
(Erste Phase)</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank for first phase</source>
        <translation>Gleiche Strafe - gleicher Rang in der ersten Phase</translation>
    </message>
    <message>
        <source>Time display mode</source>
        <translation>Zeitanzeigemodus</translation>
    </message>
    <message>
        <source>Set the time display mode</source>
        <translation>Zeitanzeigemodus festlegen</translation>
    </message>
    <message>
        <source>Start without countdown</source>
        <translation>Start ohne Countdown</translation>
    </message>
    <message>
        <source>Add penalty &apos;C&apos; Table</source>
        <translation>Strafe &apos;C&apos; Table addieren</translation>
    </message>
    <message>
        <source>Set how to add penalty &apos;C&apos; Table</source>
        <translation>Festlegen, wie Strafen &apos;C&apos; Table addiert werden</translation>
    </message>
    <message>
        <source>At the end</source>
        <translation>Am Ende</translation>
    </message>
    <message>
        <source>Immediately</source>
        <translation>Sofort</translation>
    </message>
    <message>
        <source>Immediately as T.C.</source>
        <translation>Sofort als T.C.</translation>
    </message>
    <message>
        <source>Penalty from Tolmar</source>
        <translation>Strafe von Tolmar</translation>
    </message>
    <message>
        <source>Point accuracy</source>
        <translation>Genauigkeit Punkte</translation>
    </message>
    <message>
        <source>Set the precision of points</source>
        <translation>Punktgenauigkeit festlegen</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einer</translation>
    </message>
    <message>
        <source>Decimals</source>
        <translation>Dezimalstellen</translation>
    </message>
    <message>
        <source>Hundreds</source>
        <translation>Hundertstel</translation>
    </message>
    <message>
        <source>Thousandth</source>
        <translation>Tausendstel</translation>
    </message>
    <message>
        <source>Max athlete in rank</source>
        <translation>Max. Athleten in Rangliste</translation>
    </message>
    <message>
        <source>Ranking enabled</source>
        <translation>Rangliste aktiviert</translation>
    </message>
    <message>
        <source>Set real time ranking enabled</source>
        <translation>Echtzeit-Rangliste aktivieren</translation>
    </message>
    <message>
        <source>Optimal Time [s]</source>
        <translation>Idealzeit [s]</translation>
    </message>
    <message>
        <source>Set Optimal Time</source>
        <translation>Idealzeit festlegen</translation>
    </message>
    <message>
        <source>Tie mode</source>
        <translation>Gleichstandsmodus</translation>
    </message>
    <message>
        <source>Set the visualization mode when have same time</source>
        <translation>Anzeigemodus bei gleicher Zeit festlegen</translation>
    </message>
    <message>
        <source>Different rank</source>
        <translation>Unterschiedlicher Rang</translation>
    </message>
    <message>
        <source>Same rank</source>
        <translation>Gleicher Rang</translation>
    </message>
    <message>
        <source>Same rank contiguous</source>
        <translation>Gleicher Rang, fortlaufend</translation>
    </message>
</context>
<context>
    <name>SettingsSimpleStopwatch</name>
    <message>
        <source>General Settings</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Display Locked menu</source>
        <translation>Menü gesperrter Ereignisse anzeigen</translation>
    </message>
    <message>
        <source>Display locked event windows after opening the line</source>
        <translation>Fenster gesperrter Ereignisse nach Öffnen der Leitung anzeigen</translation>
    </message>
    <message>
        <source>Print only split time</source>
        <translation>Nur Zwischenzeit drucken</translation>
    </message>
    <message>
        <source>New race after first STOP</source>
        <translation>Neues Rennen nach erstem STOP</translation>
    </message>
    <message>
        <source>Print Time Of Day</source>
        <translation>Tageszeit drucken</translation>
    </message>
    <message>
        <source>New race after STOP</source>
        <translation>Neues Rennen nach STOP</translation>
    </message>
    <message>
        <source>LAP holdoff time [s]</source>
        <translation>RUNDE Sperrzeit [s]</translation>
    </message>
    <message>
        <source>Stop impulses after arrival</source>
        <translation>Stoppimpulse nach Zieleinlauf</translation>
    </message>
    <message>
        <source>Stop impulses after arrival number</source>
        <translation>Stoppimpulse nach Zieleinlauf Nummer</translation>
    </message>
    <message>
        <source>START like STOP event</source>
        <translation>START wie STOP-Ereignis</translation>
    </message>
    <message>
        <source>Print START time</source>
        <translation>START-Zeit drucken</translation>
    </message>
    <message>
        <source>Groups gap [s]</source>
        <translation>Gruppenabstand [s]</translation>
    </message>
    <message>
        <source>Print times at new race</source>
        <translation>Zeiten bei neuem Rennen drucken</translation>
    </message>
    <message>
        <source>Print all net times at new race</source>
        <translation>Alle Nettozeiten bei neuem Rennen drucken</translation>
    </message>
    <message>
        <source>Always in edit</source>
        <translation>Immer im Bearbeitungsmodus</translation>
    </message>
    <message>
        <source>Time to refresh list view [s]</source>
        <translation>Aktualisierungszeit der Liste [s]</translation>
    </message>
    <message>
        <source>Time to refresh list view in seconds. 0 to disable it</source>
        <translation>Aktualisierungszeit der Liste in Sekunden. 0 zum Deaktivieren</translation>
    </message>
    <message>
        <source>Tie mode</source>
        <translation>Gleichstandsmodus</translation>
    </message>
    <message>
        <source>Set the visualization mode when have same time</source>
        <translation>Anzeigemodus bei gleicher Zeit festlegen</translation>
    </message>
    <message>
        <source>Different rank</source>
        <translation>Unterschiedlicher Rang</translation>
    </message>
    <message>
        <source>Same rank</source>
        <translation>Gleicher Rang</translation>
    </message>
    <message>
        <source>Same rank contiguous</source>
        <translation>Gleicher Rang, fortlaufend</translation>
    </message>
</context>
<context>
    <name>SettingsSwimming</name>
    <message>
        <source>Different rank</source>
        <translation>Unterschiedlicher Rang</translation>
    </message>
    <message>
        <source>Same rank</source>
        <translation>Gleicher Rang</translation>
    </message>
    <message>
        <source>Same rank contiguous</source>
        <translation>Gleicher Rang, fortlaufend</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Special length</source>
        <translation>Sonderlänge</translation>
    </message>
    <message>
        <source>Special lengths</source>
        <translation>Sonderlängen</translation>
    </message>
    <message>
        <source>Print Time of Day</source>
        <translation>Tageszeit drucken</translation>
    </message>
    <message>
        <source>Print skipped times</source>
        <translation>Übersprungene Zeiten drucken</translation>
    </message>
    <message>
        <source>Print manual times</source>
        <translation>Handzeiten drucken</translation>
    </message>
    <message>
        <source>Print times difference</source>
        <translation>Zeitdifferenz drucken</translation>
    </message>
    <message>
        <source>Complete official printout</source>
        <translation>Vollständiger offizieller Ausdruck</translation>
    </message>
    <message>
        <source>Print manual times and differences in the ufficial printout</source>
        <translation>Handzeiten und Differenzen im offiziellen Ausdruck drucken</translation>
    </message>
    <message>
        <source>Advise difference [1/10s]</source>
        <translation>Warnung bei Differenz [1/10s]</translation>
    </message>
    <message>
        <source>0 to disable it</source>
        <translation>0 zum Deaktivieren</translation>
    </message>
    <message>
        <source>Manual Impulse after [s]</source>
        <translation>Handimpuls nach [s]</translation>
    </message>
    <message>
        <source>Manual Impulse after seconds</source>
        <translation>Handimpuls nach Sekunden</translation>
    </message>
    <message>
        <source>Touchpad Impulse after [s]</source>
        <translation>Anschlagplatten-Impuls nach [s]</translation>
    </message>
    <message>
        <source>Touchpad Impulse after seconds</source>
        <translation>Anschlagplatten-Impuls nach Sekunden</translation>
    </message>
    <message>
        <source>Show athletes in delay on disp.</source>
        <translation>Verspätete Athl. auf Anzeige</translation>
    </message>
    <message>
        <source>Show athletes in delay on displayboard</source>
        <translation>Verspätete Athleten auf der Anzeigetafel zeigen</translation>
    </message>
    <message>
        <source>Time to refresh list view [s]</source>
        <translation>Aktualisierungszeit der Liste [s]</translation>
    </message>
    <message>
        <source>Time to refresh list view in seconds. 0 to disable it</source>
        <translation>Aktualisierungszeit der Liste in Sekunden. 0 zum Deaktivieren</translation>
    </message>
    <message>
        <source>Events to current race</source>
        <translation>Ereignisse zum aktuellen Wettkampf</translation>
    </message>
    <message>
        <source>Assign events only to the current race</source>
        <translation>Ereignisse nur dem aktuellen Wettkampf zuweisen</translation>
    </message>
    <message>
        <source>Tie mode</source>
        <translation>Gleichstandsmodus</translation>
    </message>
    <message>
        <source>Set the visualization mode when have same time</source>
        <translation>Anzeigemodus bei gleicher Zeit festlegen</translation>
    </message>
    <message>
        <source>False start from - [ms]</source>
        <translation>Fehlstart von - [ms]</translation>
    </message>
    <message>
        <source>False start</source>
        <translation>Fehlstart</translation>
    </message>
    <message>
        <source>False start to + [ms]</source>
        <translation>Fehlstart bis + [ms]</translation>
    </message>
    <message>
        <source>Enable Arm Start</source>
        <translation>Startfreigabe aktivieren</translation>
    </message>
    <message>
        <source>Enable the digital pin to drive the start system</source>
        <translation>Digitalen Pin zur Ansteuerung der Startanlage aktivieren</translation>
    </message>
    <message>
        <source>Use special length</source>
        <translation>Sonderlänge verwenden</translation>
    </message>
    <message>
        <source>Display Locked menu</source>
        <translation>Menü gesperrter Ereignisse anzeigen</translation>
    </message>
    <message>
        <source>Display locked event windows after opening the line</source>
        <translation>Fenster gesperrter Ereignisse nach Öffnen der Leitung anzeigen</translation>
    </message>
</context>
<context>
    <name>SignalOutput</name>
    <message>
        <source>Signal sent!</source>
        <translation>Signal gesendet!</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Repetition</source>
        <translation>Wiederholung</translation>
    </message>
    <message>
        <source>Next minute</source>
        <translation>Nächste Minute</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>SimpleStopwatchThread</name>
    <message>
        <source>Race</source>
        <translation>Rennen</translation>
    </message>
    <message>
        <source>DISTANCE</source>
        <translation>DISTANZ</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Versuch</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Lauf</translation>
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
        <translation>Speicher</translation>
    </message>
</context>
<context>
    <name>Splash</name>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
</context>
<context>
    <name>StartSynchro</name>
    <message>
        <source>Set Synchronization</source>
        <translation>Synchronisation einstellen</translation>
    </message>
    <message>
        <source>Modify time</source>
        <translation>Uhrzeit ändern</translation>
    </message>
    <message>
        <source>Confirm time</source>
        <translation>Uhrzeit bestätigen</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>GPS &amp; Time Zone</source>
        <translation>GPS &amp; Zeitzone</translation>
    </message>
</context>
<context>
    <name>StartingList</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Excel-Export</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Import Excel</source>
        <translation>Excel-Import</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>Suche Startnr.</translation>
    </message>
    <message>
        <source>Downl. Tavicor</source>
        <translation>Tavicor laden</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Suche #</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Fehler bei der Zeiteingabe</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>Fehler bei der Datumseingabe</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>Fehler bei der Eingabe des Laufs</translation>
    </message>
    <message>
        <source>Delete selected item</source>
        <translation>Ausgewählten Eintrag löschen</translation>
    </message>
    <message>
        <source>Delete all items</source>
        <translation>Alle Einträge löschen</translation>
    </message>
    <message>
        <source>Error in inserting bib number</source>
        <translation>Fehler bei der Eingabe der Startnummer</translation>
    </message>
    <message>
        <source>This bib number already exist in the starting list</source>
        <translation>Diese Startnummer ist bereits in der Startliste</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>No group</source>
        <translation>Keine Gruppe</translation>
    </message>
    <message>
        <source>All groups</source>
        <translation>Alle Gruppen</translation>
    </message>
    <message>
        <source>Error in inserting From number</source>
        <translation>Fehler bei der Eingabe der Anfangsnummer</translation>
    </message>
    <message>
        <source>Error in inserting To number</source>
        <translation>Fehler bei der Eingabe der Endnummer</translation>
    </message>
    <message>
        <source>Error in inserting Increment</source>
        <translation>Fehler bei der Eingabe der Schrittweite</translation>
    </message>
    <message>
        <source>Error in inserting Interval</source>
        <translation>Fehler bei der Eingabe des Intervalls</translation>
    </message>
    <message>
        <source>Error in inserting Start time</source>
        <translation>Fehler bei der Eingabe der Startzeit</translation>
    </message>
    <message>
        <source>Error in inserting Start date</source>
        <translation>Fehler bei der Eingabe des Startdatums</translation>
    </message>
    <message>
        <source>DONE!</source>
        <translation>ERLEDIGT!</translation>
    </message>
    <message>
        <source>Error to insert athlete in starting list</source>
        <translation>Fehler beim Einfügen des Athleten in die Startliste</translation>
    </message>
    <message>
        <source>Bibo is not available yet</source>
        <translation>Bibo ist noch nicht verfügbar</translation>
    </message>
    <message>
        <source>Gundersen is not available yet</source>
        <translation>Gundersen ist noch nicht verfügbar</translation>
    </message>
    <message>
        <source>Error, please select a group</source>
        <translation>Fehler, bitte eine Gruppe wählen</translation>
    </message>
    <message>
        <source>Downloading starting list</source>
        <translation>Startliste wird heruntergeladen</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Excel-Datei exportiert</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Fehler beim Exportieren der Excel-Datei</translation>
    </message>
    <message>
        <source>Import excel file done</source>
        <translation>Excel-Datei importiert</translation>
    </message>
    <message>
        <source>Error to import excel file</source>
        <translation>Fehler beim Importieren der Excel-Datei</translation>
    </message>
    <message>
        <source>Export excel file is not available yet</source>
        <translation>Excel-Export ist noch nicht verfügbar</translation>
    </message>
    <message>
        <source>Import excel file is not available yet</source>
        <translation>Excel-Import ist noch nicht verfügbar</translation>
    </message>
    <message>
        <source>Send data to network</source>
        <translation>Daten an das Netzwerk gesendet</translation>
    </message>
</context>
<context>
    <name>StartingListDual</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>Suche Startnr.</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Suche #</translation>
    </message>
    <message>
        <source>Total times</source>
        <translation>Gesamtzeiten</translation>
    </message>
    <message>
        <source>Run times</source>
        <translation>Laufzeiten</translation>
    </message>
    <message>
        <source>Total T. Challenge</source>
        <translation>Gesamtz. Challenge</translation>
    </message>
    <message>
        <source>Run T. Challenge</source>
        <translation>Laufz. Challenge</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>Fehler bei der Eingabe des Laufs</translation>
    </message>
    <message>
        <source>Delete selected item</source>
        <translation>Ausgewählten Eintrag löschen</translation>
    </message>
    <message>
        <source>Delete all items</source>
        <translation>Alle Einträge löschen</translation>
    </message>
    <message>
        <source>Error in inserting bib number</source>
        <translation>Fehler bei der Eingabe der Startnummer</translation>
    </message>
    <message>
        <source>This bib number already exist in the starting list</source>
        <translation>Diese Startnummer ist bereits in der Startliste</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>No group</source>
        <translation>Keine Gruppe</translation>
    </message>
    <message>
        <source>All groups</source>
        <translation>Alle Gruppen</translation>
    </message>
    <message>
        <source>Error in inserting From number</source>
        <translation>Fehler bei der Eingabe der Anfangsnummer</translation>
    </message>
    <message>
        <source>Error in inserting To number</source>
        <translation>Fehler bei der Eingabe der Endnummer</translation>
    </message>
    <message>
        <source>Error in inserting Increment</source>
        <translation>Fehler bei der Eingabe der Schrittweite</translation>
    </message>
    <message>
        <source>DONE!</source>
        <translation>ERLEDIGT!</translation>
    </message>
    <message>
        <source>Error to insert athlete in starting list</source>
        <translation>Fehler beim Einfügen des Athleten in die Startliste</translation>
    </message>
    <message>
        <source>ATTENTION: some athletes have the same time</source>
        <translation>ACHTUNG: einige Athleten haben dieselbe Zeit</translation>
    </message>
    <message>
        <source>Send data to network</source>
        <translation>Daten an das Netzwerk gesendet</translation>
    </message>
</context>
<context>
    <name>StartingListDualForm.ui</name>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Invert Tracks from Starting List</source>
        <translation>Kurse tauschen nach Startliste</translation>
    </message>
    <message>
        <source>Invert Tracks from Ranking</source>
        <translation>Kurse tauschen nach Rangliste</translation>
    </message>
    <message>
        <source>Invert Tracks and Ranking</source>
        <translation>Kurse und Rangfolge tauschen</translation>
    </message>
    <message>
        <source>Extract winners</source>
        <translation>Sieger übernehmen</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>FIS displayboard</source>
        <translation>FIS-Anzeigetafel</translation>
    </message>
    <message>
        <source>Qualifications</source>
        <translation>Qualifikation</translation>
    </message>
    <message>
        <source>Sixteenths</source>
        <translation>Sechzehntelfinale</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>Achtelfinale</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>Viertelfinale</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>Halbfinale</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>Finale</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Run number</source>
        <translation>Laufnummer</translation>
    </message>
    <message>
        <source>Search Bib...</source>
        <translation>Startnr. suchen...</translation>
    </message>
    <message>
        <source>Search #...</source>
        <translation># suchen...</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Based on</source>
        <translation>Basierend auf</translation>
    </message>
    <message>
        <source>Referring to</source>
        <translation>Bezogen auf</translation>
    </message>
    <message>
        <source>Referring to Run</source>
        <translation>Bezogen auf Lauf</translation>
    </message>
    <message>
        <source>From number</source>
        <translation>Von Nummer</translation>
    </message>
    <message>
        <source>To number</source>
        <translation>Bis Nummer</translation>
    </message>
    <message>
        <source>Number increment</source>
        <translation>Schrittweite</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>StartingListForm.ui</name>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Bibo</source>
        <translation>Bibo</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Add time</source>
        <translation>Zeit addieren</translation>
    </message>
    <message>
        <source>Gundersen</source>
        <translation>Gundersen</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Prüfung</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Trial number</source>
        <translation>Prüfungsnummer</translation>
    </message>
    <message>
        <source>Run number</source>
        <translation>Laufnummer</translation>
    </message>
    <message>
        <source>Search Bib...</source>
        <translation>Startnr. suchen...</translation>
    </message>
    <message>
        <source>Search Number...</source>
        <translation>Nummer suchen...</translation>
    </message>
    <message>
        <source>Search #...</source>
        <translation># suchen...</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Nr</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Startnr.</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Startdatum</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Rückstand</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Based on</source>
        <translation>Basierend auf</translation>
    </message>
    <message>
        <source>Total times</source>
        <translation>Gesamtzeiten</translation>
    </message>
    <message>
        <source>Run times</source>
        <translation>Laufzeiten</translation>
    </message>
    <message>
        <source>Referring to Run</source>
        <translation>Bezogen auf Lauf</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Invert first</source>
        <translation>Erste umkehren</translation>
    </message>
    <message>
        <source>Insertion limit</source>
        <translation>Einfügelimit</translation>
    </message>
    <message>
        <source>Max Time</source>
        <translation>Max. Zeit</translation>
    </message>
    <message>
        <source>Add DNS</source>
        <translation>DNS hinzufügen</translation>
    </message>
    <message>
        <source>Add DNF</source>
        <translation>DNF hinzufügen</translation>
    </message>
    <message>
        <source>Add DSQ</source>
        <translation>DSQ hinzufügen</translation>
    </message>
    <message>
        <source>From number</source>
        <translation>Von Nummer</translation>
    </message>
    <message>
        <source>To number</source>
        <translation>Bis Nummer</translation>
    </message>
    <message>
        <source>Number increment</source>
        <translation>Schrittweite</translation>
    </message>
    <message>
        <source>Interval [s]</source>
        <translation>Intervall [s]</translation>
    </message>
    <message>
        <source>Add Time</source>
        <translation>Zeit addieren</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>Add Date</source>
        <translation>Datum addieren</translation>
    </message>
    <message>
        <source>Start Date</source>
        <translation>Startdatum</translation>
    </message>
    <message>
        <source>Start bib (0 = keep previous)</source>
        <translation>Erste Startnr. (0 = unverändert)</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Main lines</source>
        <translation>Haupteingänge</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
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
        <translation>Excel-Export</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Fehler beim Exportieren der Excel-Datei</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Excel-Datei exportiert</translation>
    </message>
</context>
<context>
    <name>SubstituteBox</name>
    <message>
        <source>Substitute N.%1 with N.</source>
        <translation>N.%1 ersetzen durch N.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>SwimmingScreenKeys</name>
    <message>
        <source>Annul Event</source>
        <translation>Ereig. ann.</translation>
    </message>
    <message>
        <source>Ann. TouchPad</source>
        <translation>Ann. Platte</translation>
    </message>
    <message>
        <source>Ann. Manual</source>
        <translation>Ann. Hand</translation>
    </message>
    <message>
        <source>Assign
Backup</source>
        <translation>Backup
zuw.</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Abwes.</translation>
    </message>
    <message>
        <source>Present</source>
        <translation>Anwes.</translation>
    </message>
    <message>
        <source>Re-qualify</source>
        <translation>Zulassen</translation>
    </message>
    <message>
        <source>Disqualify</source>
        <translation>Disqual.</translation>
    </message>
    <message>
        <source>Abbandon</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Auf</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Zu</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Configure
Race</source>
        <translation>Konfig.
WK</translation>
    </message>
    <message>
        <source>Configure
Session</source>
        <translation>Konfig.
Session</translation>
    </message>
    <message>
        <source>Recover Start</source>
        <translation>Start zurück</translation>
    </message>
    <message>
        <source>Change Rearm T.</source>
        <translation>Reset-Zeit änd.</translation>
    </message>
    <message>
        <source>Annul Race</source>
        <translation>WK annull.</translation>
    </message>
    <message>
        <source>Print Header</source>
        <translation>Kopf drucken</translation>
    </message>
    <message>
        <source>Start armed</source>
        <translation>Start aktiv</translation>
    </message>
    <message>
        <source>Start not armed</source>
        <translation>Start inaktiv</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Races List</source>
        <translation>WK-Liste</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>Time
List</source>
        <translation>Zt.
Liste</translation>
    </message>
    <message>
        <source>Time
Seq.</source>
        <translation>Zt.
Folge</translation>
    </message>
    <message>
        <source>Miss
List</source>
        <translation>Ohne
Zeit</translation>
    </message>
    <message>
        <source>Race
+ 1</source>
        <translation>WK
+ 1</translation>
    </message>
    <message>
        <source>Conf
Race</source>
        <translation>Konf
WK</translation>
    </message>
    <message>
        <source>Conf
Sess</source>
        <translation>Konf
Sess</translation>
    </message>
    <message>
        <source>Race
List</source>
        <translation>WK-
Liste</translation>
    </message>
    <message>
        <source>Official</source>
        <translation>Offiz.</translation>
    </message>
    <message>
        <source>Heats</source>
        <translation>Läufe</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Official+Lap</source>
        <translation>Offiz.+Rd.</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kop.</translation>
    </message>
    <message>
        <source>Manuals</source>
        <translation>Handz.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Ende</translation>
    </message>
</context>
<context>
    <name>SwitchItem</name>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
</context>
<context>
    <name>SynchroTimeEntry</name>
    <message>
        <source>Error in inserting time</source>
        <translation>Fehler bei der Zeiteingabe</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>Fehler bei der Datumseingabe</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Modify time</source>
        <translation>Uhrzeit ändern</translation>
    </message>
    <message>
        <source>Confirm time</source>
        <translation>Uhrzeit bestätigen</translation>
    </message>
    <message>
        <source>START to synchronize</source>
        <translation>START zum Synchronisieren</translation>
    </message>
    <message>
        <source>SYNCHRONIZATION DONE!</source>
        <translation>SYNCHRONISATION ERFOLGT!</translation>
    </message>
    <message>
        <source>ERROR TO SYNCHRONIZE!</source>
        <translation>SYNCHRONISATIONSFEHLER!</translation>
    </message>
</context>
<context>
    <name>SystemStatus</name>
    <message>
        <source>System Status</source>
        <translation>Systemstatus</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batterie</translation>
    </message>
    <message>
        <source>Voltage [mV]:</source>
        <translation>Spannung [mV]:</translation>
    </message>
    <message>
        <source>Current [mA]:</source>
        <translation>Strom [mA]:</translation>
    </message>
    <message>
        <source>Charge current [mA]:</source>
        <translation>Ladestrom [mA]:</translation>
    </message>
    <message>
        <source>Charge count:</source>
        <translation>Ladezyklen:</translation>
    </message>
    <message>
        <source>Calibration:</source>
        <translation>Kalibrierung:</translation>
    </message>
    <message>
        <source>Power supply</source>
        <translation>Stromversorgung</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>CPU [°C]:</source>
        <translation>CPU [°C]:</translation>
    </message>
    <message>
        <source>Battery [°C]:</source>
        <translation>Batterie [°C]:</translation>
    </message>
    <message>
        <source>Battery IC [°C]:</source>
        <translation>Batterie-IC [°C]:</translation>
    </message>
    <message>
        <source>Show CPU temp:</source>
        <translation>CPU-Temp. anzeigen:</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Kalibrierung</translation>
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
        <translation>Startuhr-Einstellungen</translation>
    </message>
    <message>
        <source>Mode %1</source>
        <translation>Modus %1</translation>
    </message>
    <message>
        <source>All off</source>
        <translation>Alle aus</translation>
    </message>
    <message>
        <source>Only red</source>
        <translation>Nur Rot</translation>
    </message>
    <message>
        <source>Blinking red</source>
        <translation>Rot blinkend</translation>
    </message>
    <message>
        <source>All on</source>
        <translation>Alle an</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Anzeigetafel</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Kontinuierlich</translation>
    </message>
    <message>
        <source>One time</source>
        <translation>Einmalig</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Date format</source>
        <translation>Datumsformat</translation>
    </message>
    <message>
        <source>Time format</source>
        <translation>Zeitformat</translation>
    </message>
    <message>
        <source>Display mode</source>
        <translation>Anzeigeart</translation>
    </message>
    <message>
        <source>Visualization mode</source>
        <translation>Visualisierungsmodus</translation>
    </message>
    <message>
        <source>High contrast</source>
        <translation>Hoher Kontrast</translation>
    </message>
    <message>
        <source>Tap handler</source>
        <translation>Tippfunktion</translation>
    </message>
    <message>
        <source>Show time of day</source>
        <translation>Uhrzeit anzeigen</translation>
    </message>
    <message>
        <source>Advise false start</source>
        <translation>Fehlstart melden</translation>
    </message>
    <message>
        <source>Auto create start</source>
        <translation>Start automatisch erstellen</translation>
    </message>
    <message>
        <source>Visual. with disabled sequence</source>
        <translation>Anzeige bei deaktivierter Sequenz</translation>
    </message>
    <message>
        <source>Skip event if light is off</source>
        <translation>Ereignis überspringen, wenn die Ampel aus ist</translation>
    </message>
    <message>
        <source>Restart with next minute</source>
        <translation>Neustart mit der nächsten Minute</translation>
    </message>
    <message>
        <source>False start delay</source>
        <translation>Fehlstartverzögerung</translation>
    </message>
    <message>
        <source>Loudspeaker volume</source>
        <translation>Lautsprecherlautstärke</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Power save time</source>
        <translation>Energiesparzeit</translation>
    </message>
    <message>
        <source>Brightness mode</source>
        <translation>Helligkeitsmodus</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Time colour</source>
        <translation>Zeitfarbe</translation>
    </message>
    <message>
        <source>GPS enabled</source>
        <translation>GPS aktiviert</translation>
    </message>
    <message>
        <source>GPS sync mode</source>
        <translation>GPS-Synchronisationsmodus</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Zeitzone</translation>
    </message>
    <message>
        <source>GPS status</source>
        <translation>GPS-Status</translation>
    </message>
    <message>
        <source>Wait for the start clock&apos;s settings</source>
        <translation>Auf die Einstellungen der Startuhr warten</translation>
    </message>
    <message>
        <source>%1 satellites</source>
        <translation>%1 Satelliten</translation>
    </message>
</context>
<context>
    <name>TestRadio</name>
    <message>
        <source>Ready to receive...</source>
        <translation>Empfangsbereit...</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Geschlossen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Different radio channel!</source>
        <translation>Anderer Funkkanal!</translation>
    </message>
    <message>
        <source>Actual channel: </source>
        <translation>Aktueller Kanal: </translation>
    </message>
    <message>
        <source>Device ID: %1 Signal: %2%</source>
        <translation>Geräte-ID: %1 Signal: %2%</translation>
    </message>
    <message>
        <source>Number: %1 </source>
        <translation>Nummer: %1 </translation>
    </message>
    <message>
        <source>Penalty: %1 </source>
        <translation>Strafe: %1 </translation>
    </message>
    <message>
        <source>Battery: %1% LowBattery: %2</source>
        <translation>Batterie: %1% Batterie schwach: %2</translation>
    </message>
    <message>
        <source>Green Banana Jack: %1</source>
        <translation>Grüne Bananenbuchse: %1</translation>
    </message>
    <message>
        <source>Red Banana Jack: %1</source>
        <translation>Rote Bananenbuchse: %1</translation>
    </message>
    <message>
        <source>LowBattery: %1</source>
        <translation>Batterie schwach: %1</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Logical Ch.</source>
        <translation>Log. Kanal</translation>
    </message>
</context>
<context>
    <name>TestSynchro</name>
    <message>
        <source>Impulse received</source>
        <translation>Impuls empfangen</translation>
    </message>
    <message>
        <source>Waiting for START impulse...</source>
        <translation>Warte auf START-Impuls...</translation>
    </message>
</context>
<context>
    <name>TestTouch</name>
    <message>
        <source>Test touch: </source>
        <translation>Touch-Test: </translation>
    </message>
    <message>
        <source>The touchscreen is disabled and will be re-enabled</source>
        <translation>Der Touchscreen ist deaktiviert und wird wieder aktiviert</translation>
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
        <translation>Annullieren</translation>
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
        <translation>Laden</translation>
    </message>
</context>
<context>
    <name>TrialListSwimmingForm.ui</name>
    <message>
        <source>Search...</source>
        <translation>Suchen...</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>WK</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evt.</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Im Ziel</translation>
    </message>
    <message>
        <source>Printed</source>
        <translation>Gedr.</translation>
    </message>
    <message>
        <source>No races</source>
        <translation>Keine Wettkämpfe</translation>
    </message>
</context>
<context>
    <name>UploadData</name>
    <message>
        <source>Upload data from PC</source>
        <translation>Daten vom PC laden</translation>
    </message>
    <message>
        <source>Ready to receive...</source>
        <translation>Empfangsbereit...</translation>
    </message>
</context>
<context>
    <name>VersionType</name>
    <message>
        <source>Version Type</source>
        <translation>Versionstyp</translation>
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
        <translation>Status</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Select network</source>
        <translation>Netzwerk wählen</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Disable touch</source>
        <translation>Touch deaktivieren</translation>
    </message>
    <message>
        <source>Enable touch</source>
        <translation>Touch aktivieren</translation>
    </message>
    <message>
        <source>Select the operation</source>
        <translation>Vorgang wählen</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>Touchscreen Test</source>
        <translation>Touchscreen-Test</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Quit from QivPro</source>
        <translation>QivPro beenden</translation>
    </message>
    <message>
        <source>Quit from Timing Menu</source>
        <translation>Zeitmessmenü verlassen</translation>
    </message>
    <message>
        <source>RETURN TO CURRENT RACE</source>
        <translation>ZURÜCK ZUM AKTUELLEN WETTKAMPF</translation>
    </message>
    <message>
        <source>SELECT AN OPTION</source>
        <translation>OPTION WÄHLEN</translation>
    </message>
    <message>
        <source>!!QivPro internal temperature is high!!</source>
        <translation>!!QivPro-Innentemperatur zu hoch!!</translation>
    </message>
    <message>
        <source>!!QivPro is in low battery!!</source>
        <translation>!!QivPro-Batterie schwach!!</translation>
    </message>
    <message>
        <source>New Release</source>
        <translation>Neue Version</translation>
    </message>
    <message>
        <source>WAIT PLEASE (ESC to quit)</source>
        <translation>BITTE WARTEN (ESC zum Abbrechen)</translation>
    </message>
    <message>
        <source>WAIT PLEASE</source>
        <translation>BITTE WARTEN</translation>
    </message>
    <message>
        <source>Temp: </source>
        <translation>Temp: </translation>
    </message>
    <message>
        <source>CURRENT RACE</source>
        <translation>AKTUELLER WETTKAMPF</translation>
    </message>
    <message>
        <source>Recall last race </source>
        <translation>Letzten Wettkampf aufrufen </translation>
    </message>
</context>
</TS>

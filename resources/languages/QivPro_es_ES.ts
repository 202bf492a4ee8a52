<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>ADCTimingVoltage</name>
    <message>
        <source>Reset to default</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Change the Low and High values</source>
        <translation>Modifique los valores bajo y alto</translation>
    </message>
    <message>
        <source>Actual Value [V]</source>
        <translation>Valor actual [V]</translation>
    </message>
    <message>
        <source>Limit Hight [V]</source>
        <translation>Límite alto [V]</translation>
    </message>
    <message>
        <source>Limit Low [V]</source>
        <translation>Límite bajo [V]</translation>
    </message>
    <message>
        <source>START</source>
        <translation>SALIDA</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>VUELTA</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>META</translation>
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
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>Host Name</source>
        <translation>Nombre de host</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Build Date</source>
        <translation>Fecha de compilación</translation>
    </message>
    <message>
        <source>OS Build Date</source>
        <translation>Fecha de compilación del SO</translation>
    </message>
    <message>
        <source>TU Version: </source>
        <translation>Versión TU: </translation>
    </message>
</context>
<context>
    <name>AppStackItem</name>
    <message>
        <source>Fast Settings</source>
        <translation>Ajustes rápidos</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brillo</translation>
    </message>
</context>
<context>
    <name>AthleteList</name>
    <message>
        <source>Export Excel</source>
        <translation>Exportar Excel</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Import Excel</source>
        <translation>Importar Excel</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Eliminar todo</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>Buscar dorsal</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Buscar #</translation>
    </message>
    <message>
        <source>Delete selected athlete</source>
        <translation>Eliminar el atleta seleccionado</translation>
    </message>
    <message>
        <source>Delete all athletes</source>
        <translation>Eliminar todos los atletas</translation>
    </message>
    <message>
        <source>Spreadsheet import and export are not available yet</source>
        <translation>La importación y exportación de hojas de cálculo aún no están disponibles</translation>
    </message>
    <message>
        <source>Import excel file done</source>
        <translation>Archivo Excel importado</translation>
    </message>
    <message>
        <source>Error to import excel file</source>
        <translation>Error al importar el archivo Excel</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Archivo Excel exportado</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Error al exportar el archivo Excel</translation>
    </message>
    <message>
        <source>Send data to network</source>
        <translation>Datos enviados a la red</translation>
    </message>
</context>
<context>
    <name>AthleteListForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Apellido</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>Nation</source>
        <translation>Nación</translation>
    </message>
    <message>
        <source>Search Bib...</source>
        <translation>Buscar dorsal...</translation>
    </message>
    <message>
        <source>Search #...</source>
        <translation>Buscar #...</translation>
    </message>
    <message>
        <source>No athletes</source>
        <translation>No hay atletas</translation>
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
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Marcador</translation>
    </message>
</context>
<context>
    <name>AvailableDisplayboards</name>
    <message>
        <source>Time %c Track</source>
        <translation>Tiempo pista %c</translation>
    </message>
    <message>
        <source>Running Time</source>
        <translation>Tiempo en curso</translation>
    </message>
    <message>
        <source>Num Time %c Track</source>
        <translation>Núm tiempo pista %c</translation>
    </message>
    <message>
        <source>Num Time</source>
        <translation>Núm tiempo</translation>
    </message>
    <message>
        <source>Time + Split + Lap</source>
        <translation>Tiempo + parcial + vuelta</translation>
    </message>
    <message>
        <source>Name Time</source>
        <translation>Nombre tiempo</translation>
    </message>
    <message>
        <source>Name %s</source>
        <translation>Nombre %s</translation>
    </message>
    <message>
        <source>Point Time</source>
        <translation>Puntos tiempo</translation>
    </message>
    <message>
        <source>Rank Num Time</source>
        <translation>Pos. núm tiempo</translation>
    </message>
    <message>
        <source>Rank Num</source>
        <translation>Pos. núm</translation>
    </message>
    <message>
        <source>Gap + Running + Gap</source>
        <translation>Diferencia + en curso + diferencia</translation>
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
        <translation>Tiempo parcial estático</translation>
    </message>
    <message>
        <source>Static LAP Time</source>
        <translation>Tiempo de vuelta estático</translation>
    </message>
    <message>
        <source>Speed lap</source>
        <translation>Velocidad de vuelta</translation>
    </message>
    <message>
        <source>Radio Speed</source>
        <translation>Velocidad radio</translation>
    </message>
    <message>
        <source>Athlete Name</source>
        <translation>Nombre del atleta</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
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
        <translation>Tiempo de vuelta dinámico</translation>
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
        <translation>Velocidad media</translation>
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
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Num Speed</source>
        <translation>Num Speed</translation>
    </message>
    <message>
        <source>1 Num Time Name</source>
        <translation>1 Núm Tpo. Nom.</translation>
    </message>
    <message>
        <source>2 Num Time Name</source>
        <translation>2 Núm Tpo. Nom.</translation>
    </message>
    <message>
        <source>3 Num Time Name</source>
        <translation>3 Núm Tpo. Nom.</translation>
    </message>
    <message>
        <source>%3u 45678 %s Name</source>
        <translation>%3u 45678 %s Nom.</translation>
    </message>
    <message>
        <source>Time + prev + next</source>
        <translation>Tiempo + ant + sig</translation>
    </message>
    <message>
        <source>Num Time Name + prev + next</source>
        <translation>Núm Tpo Nombre + ant + sig</translation>
    </message>
    <message>
        <source>Next in rank</source>
        <translation>Sig. puesto</translation>
    </message>
    <message>
        <source>Previous in rank</source>
        <translation>Puesto anterior</translation>
    </message>
    <message>
        <source>Rank Num Time Name</source>
        <translation>Pos. Núm Tpo. Nom.</translation>
    </message>
    <message>
        <source>%u 123 %s Name</source>
        <translation>%u 123 %s Nom.</translation>
    </message>
    <message>
        <source>Rolling rank from 1st (2 Pos)</source>
        <translation>Clas. rot. desde 1º (2 pos)</translation>
    </message>
    <message>
        <source>Rolling rank from 3th (2 Pos)</source>
        <translation>Clas. rot. desde 3º (2 pos)</translation>
    </message>
    <message>
        <source>Rolling rank from 1st (3 Pos)</source>
        <translation>Clas. rot. desde 1º (3 pos)</translation>
    </message>
    <message>
        <source>Rolling rank from 4th (3 Pos)</source>
        <translation>Clas. rot. desde 4º (3 pos)</translation>
    </message>
    <message>
        <source>Rolling rank from %u 23456 %s Name</source>
        <translation>Clas. rot. desde  %u 23456 %s Nom.</translation>
    </message>
    <message>
        <source>Rolling rank from 1st (1 Pos)</source>
        <translation>Clas. rot. desde 1º (1 pos)</translation>
    </message>
    <message>
        <source>Rolling rank from 2nd (1 Pos)</source>
        <translation>Clas. rot. desde 2º (1 pos)</translation>
    </message>
    <message>
        <source>Rolling rank from 3th (1 Pos)</source>
        <translation>Clas. rot. desde 3º (1 pos)</translation>
    </message>
    <message>
        <source>Time G</source>
        <translation>Tpo. G</translation>
    </message>
    <message>
        <source>Time &amp; Rol 2 Rank</source>
        <translation>Tpo &amp; Rot 2 Clas.</translation>
    </message>
    <message>
        <source>Rt 2R L Time</source>
        <translation>Rt 2R L Tpo</translation>
    </message>
    <message>
        <source>Time &amp; Rol 3Rank</source>
        <translation>Tpo &amp; Rot 3Clas.</translation>
    </message>
    <message>
        <source>Rt 3R L Time</source>
        <translation>Rt 3R L Tpo</translation>
    </message>
    <message>
        <source>Time &amp; Rol 2 Rank L Time N.</source>
        <translation>Tpo &amp; Rot 2 Clas. L Tpo N.</translation>
    </message>
    <message>
        <source>Time &amp; Rol 3 Rank</source>
        <translation>Tpo &amp; Rot 3 Clas.</translation>
    </message>
    <message>
        <source>Time &amp; Rol 3 Rank L Time N.</source>
        <translation>Tpo &amp; Rot 3 Clas. L Tpo N.</translation>
    </message>
    <message>
        <source>Next to beat</source>
        <translation>A batir</translation>
    </message>
    <message>
        <source>Time + Time To Beat</source>
        <translation>Tiempo + T. a batir</translation>
    </message>
    <message>
        <source>R 123 %s Name</source>
        <translation>R 123 %s Nom.</translation>
    </message>
    <message>
        <source>Time + Next To Beat</source>
        <translation>Tiempo + A batir</translation>
    </message>
    <message>
        <source>Rank Num Time Name BIG</source>
        <translation>Pos Núm Tpo Nom GRANDE</translation>
    </message>
    <message>
        <source>Next To Beat BIG</source>
        <translation>A batir GRANDE</translation>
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
        <translation>Clas. rot. desde 5º (2 pos)</translation>
    </message>
</context>
<context>
    <name>BrevaneChannel</name>
    <message>
        <source>Brevane Channel</source>
        <translation>Canal Brevane</translation>
    </message>
    <message>
        <source>Group Id</source>
        <translation>ID de grupo</translation>
    </message>
</context>
<context>
    <name>Brightness</name>
    <message>
        <source>Set brightness</source>
        <translation>Ajustar brillo</translation>
    </message>
    <message>
        <source>Auto brightness</source>
        <translation>Brillo automático</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Power save</source>
        <translation>Ahorro de energía</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nunca</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1 minuto</translation>
    </message>
    <message>
        <source>2 Minutes</source>
        <translation>2 minutos</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>5 minutos</translation>
    </message>
    <message>
        <source>10 Minutes</source>
        <translation>10 minutos</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minutos</translation>
    </message>
    <message>
        <source>High contrast Timing Menu</source>
        <translation>Menú de cronometraje de alto contraste</translation>
    </message>
</context>
<context>
    <name>Calculator</name>
    <message>
        <source>Error in inserting time</source>
        <translation>Error al introducir el tiempo</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>Result time</source>
        <translation>Tiempo resultante</translation>
    </message>
    <message>
        <source>Result date</source>
        <translation>Fecha resultante</translation>
    </message>
</context>
<context>
    <name>Clima</name>
    <message>
        <source>Air temp.</source>
        <comment>Max 10 chars</comment>
        <translation>Temp. aire</translation>
    </message>
    <message>
        <source>Snow temp</source>
        <comment>Max 10 chars</comment>
        <translation>T. nieve</translation>
    </message>
    <message>
        <source>Dew point</source>
        <comment>Max 10 chars</comment>
        <translation>P. rocío</translation>
    </message>
    <message>
        <source>Air speed</source>
        <comment>Max 10 chars</comment>
        <translation>Vel.viento</translation>
    </message>
    <message>
        <source>Direction</source>
        <comment>Max 10 chars</comment>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Humidity</source>
        <comment>Max 10 chars</comment>
        <translation>Humedad</translation>
    </message>
    <message>
        <source>Pressure</source>
        <comment>Max 10 chars</comment>
        <translation>Presión</translation>
    </message>
    <message>
        <source>*** CLIMATIC DATA ***</source>
        <translation>** DATOS DEL CLIMA **</translation>
    </message>
    <message>
        <source>Date : </source>
        <translation>Fecha: </translation>
    </message>
    <message>
        <source>Hour : </source>
        <translation>Hora : </translation>
    </message>
</context>
<context>
    <name>ClimaSettings</name>
    <message>
        <source>Weather Station</source>
        <translation>Estación meteorológica</translation>
    </message>
    <message>
        <source>Station in use</source>
        <translation>Estación en uso</translation>
    </message>
    <message>
        <source>Lines A and B at 19200 baud</source>
        <translation>Líneas A y B a 19200 baudios</translation>
    </message>
    <message>
        <source>Print at finish</source>
        <translation>Imprimir en la llegada</translation>
    </message>
    <message>
        <source>Printout every</source>
        <translation>Imprimir cada</translation>
    </message>
    <message>
        <source>[s] 0: no periodic printout</source>
        <translation>[s] 0: sin impresión periódica</translation>
    </message>
    <message>
        <source>Averaging window</source>
        <translation>Ventana de promedio</translation>
    </message>
</context>
<context>
    <name>CommunicationDevicesSetup</name>
    <message>
        <source>Devices setup</source>
        <translation>Configuración de dispositivos</translation>
    </message>
</context>
<context>
    <name>DisplayboardAutoConfig</name>
    <message>
        <source>Autoconfig LED Displayboards</source>
        <translation>Autoconfiguración de marcadores LED</translation>
    </message>
    <message>
        <source>Wait for OK on the displayboards</source>
        <translation>Esperar OK en los marcadores</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cable on row</source>
        <translation>Cable en la fila</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Abajo</translation>
    </message>
</context>
<context>
    <name>DisplayboardList</name>
    <message>
        <source>Modify</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Borrar todo</translation>
    </message>
    <message>
        <source>Set IP Address</source>
        <translation>Establecer dirección IP</translation>
    </message>
    <message>
        <source>Preset Config.</source>
        <translation>Config. predef.</translation>
    </message>
    <message>
        <source>Exceeded the maximum number of available displayboards</source>
        <translation>Superado el número máximo de marcadores disponibles</translation>
    </message>
    <message>
        <source>Delete all displayboard</source>
        <translation>Borrar todos los marcadores</translation>
    </message>
    <message>
        <source>Two displayboards cannot have the same address</source>
        <translation>Dos marcadores no pueden tener la misma dirección</translation>
    </message>
    <message>
        <source>Two displayboards cannot have the same ip address</source>
        <translation>Dos marcadores no pueden tener la misma dirección IP</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Preset Configurations</source>
        <translation>Configuraciones predefinidas</translation>
    </message>
    <message>
        <source>Displayboards List</source>
        <translation>Lista de marcadores</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Pantalla</translation>
    </message>
    <message>
        <source>Num.</source>
        <translation>Núm.</translation>
    </message>
    <message>
        <source>Visualization</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Dirección IP</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
</context>
<context>
    <name>DisplayboardSettings</name>
    <message>
        <source>Displayboards Settings</source>
        <translation>Ajustes de marcadores</translation>
    </message>
    <message>
        <source>Time of Day</source>
        <translation>Hora del día</translation>
    </message>
    <message>
        <source>Running Time</source>
        <translation>Tiempo en curso</translation>
    </message>
    <message>
        <source>Ranking on Displayboard</source>
        <translation>Clasificación en el marcador</translation>
    </message>
    <message>
        <source>Serial Speed</source>
        <translation>Velocidad serie</translation>
    </message>
    <message>
        <source>Stop Pause [s]</source>
        <translation>Pausa tras parada [s]</translation>
    </message>
    <message>
        <source>Lap Pause [s]</source>
        <translation>Pausa tras vuelta [s]</translation>
    </message>
    <message>
        <source>Tick delay [ms]</source>
        <translation>Retardo de pulso [ms]</translation>
    </message>
    <message>
        <source>Running time decimals</source>
        <translation>Decimales del tiempo en curso</translation>
    </message>
    <message>
        <source>Show Running time with decimals</source>
        <translation>Mostrar el tiempo en curso con decimales</translation>
    </message>
    <message>
        <source>Show Nation</source>
        <translation>Mostrar nación</translation>
    </message>
    <message>
        <source>Time Without Point</source>
        <translation>Tiempo sin punto</translation>
    </message>
    <message>
        <source>Show Time Without Point</source>
        <translation>Mostrar el tiempo sin punto</translation>
    </message>
    <message>
        <source>Block After First Arrival</source>
        <translation>Bloquear tras la primera llegada</translation>
    </message>
    <message>
        <source>Show all laps</source>
        <translation>Mostrar todas las vueltas</translation>
    </message>
    <message>
        <source>Show laps of all athletes</source>
        <translation>Mostrar las vueltas de todos los atletas</translation>
    </message>
    <message>
        <source>Show Lap</source>
        <translation>Mostrar vuelta</translation>
    </message>
    <message>
        <source>Visualization Mode</source>
        <translation>Modo de visualización</translation>
    </message>
    <message>
        <source>Net port</source>
        <translation>Puerto de red</translation>
    </message>
    <message>
        <source>Use Multi Language</source>
        <translation>Usar multilingüe</translation>
    </message>
    <message>
        <source>Use Multi Language for Names</source>
        <translation>Usar multilingüe para los nombres</translation>
    </message>
    <message>
        <source>Show Accent</source>
        <translation>Mostrar acentos</translation>
    </message>
    <message>
        <source>Show Accent in Multi Language Names</source>
        <translation>Mostrar acentos en los nombres multilingües</translation>
    </message>
    <message>
        <source>Use displayboard font</source>
        <translation>Usar la fuente del marcador</translation>
    </message>
    <message>
        <source>Use Multi Language default font of displayboard</source>
        <translation>Usar la fuente multilingüe predeterminada del marcador</translation>
    </message>
    <message>
        <source>Max Scroll</source>
        <translation>Desplazamiento máx.</translation>
    </message>
    <message>
        <source>Pause Scroll [s]</source>
        <translation>Pausa de desplazamiento [s]</translation>
    </message>
    <message>
        <source>Rank time as gap</source>
        <translation>Tiempo de clasificación como diferencia</translation>
    </message>
    <message>
        <source>Rotating Rank By Page</source>
        <translation>Clasificación rotativa por páginas</translation>
    </message>
    <message>
        <source>Show Rank Lap</source>
        <translation>Mostrar posición por vuelta</translation>
    </message>
    <message>
        <source>Can&apos;t set Running time with decimal with Serial speed at 1200</source>
        <translation>No se puede establecer el tiempo en curso con decimales con velocidad serie 1200</translation>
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
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Evt</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Error al introducir el tiempo</translation>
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
        <translation>V</translation>
    </message>
</context>
<context>
    <name>EditEvents</name>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Evt</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>No events</source>
        <translation>No hay eventos</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Exportar Excel</translation>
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
        <translation>Anular evt.</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Assign backup</source>
        <translation>Asignar respaldo</translation>
    </message>
    <message>
        <source>Hide
Annulled</source>
        <translation>Ocultar
anul.</translation>
    </message>
    <message>
        <source>Show
Annulled</source>
        <translation>Ver
anulados</translation>
    </message>
    <message>
        <source>START
Filter</source>
        <translation>Filt.
SALIDA</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Buscar #</translation>
    </message>
    <message>
        <source>Can&apos;t edit annulled event</source>
        <translation>No se puede editar un evento anulado</translation>
    </message>
    <message>
        <source>Can&apos;t delete this event</source>
        <translation>No se puede borrar este evento</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Annul selected event</source>
        <translation>Anular el evento seleccionado</translation>
    </message>
    <message>
        <source>Insert the lane</source>
        <translation>Introduzca la calle</translation>
    </message>
    <message>
        <source>Insert the lap number</source>
        <translation>Introduzca el número de vuelta</translation>
    </message>
    <message>
        <source>Duplicate start for this race</source>
        <translation>Duplicar la salida de esta serie</translation>
    </message>
    <message>
        <source>Change race</source>
        <translation>Cambiar serie</translation>
    </message>
    <message>
        <source>Insert the run</source>
        <translation>Introduzca la manga</translation>
    </message>
    <message>
        <source>Insert the #</source>
        <translation>Introduzca el #</translation>
    </message>
    <message>
        <source>Event not found!</source>
        <translation>¡No encontrado!</translation>
    </message>
</context>
<context>
    <name>EditSwimmingEventsForm.ui</name>
    <message>
        <source>Race</source>
        <translation>Pru.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tpo.</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Lane</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Vta</translation>
    </message>
    <message>
        <source>Flag</source>
        <translation>Ind.</translation>
    </message>
</context>
<context>
    <name>GPS</name>
    <message>
        <source>Satellites</source>
        <translation>Satélites</translation>
    </message>
    <message>
        <source>GPS status: </source>
        <translation>Estado GPS: </translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Waiting for signal</source>
        <translation>Esperando señal</translation>
    </message>
    <message>
        <source>External Antenna</source>
        <translation>Antena externa</translation>
    </message>
    <message>
        <source>Internal Antenna</source>
        <translation>Antena interna</translation>
    </message>
    <message>
        <source>Sync status: </source>
        <translation>Estado de sincronización: </translation>
    </message>
    <message>
        <source>Satellites: </source>
        <translation>Satélites: </translation>
    </message>
    <message>
        <source>Pos: </source>
        <translation>Pos: </translation>
    </message>
    <message>
        <source>Altitude [m]: </source>
        <translation>Altitud [m]: </translation>
    </message>
    <message>
        <source>GPS Enabled</source>
        <translation>GPS activado</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>GPS Sync Mode</source>
        <translation>Modo de sincronización GPS</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>One Time</source>
        <translation>Una vez</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Zona horaria</translation>
    </message>
</context>
<context>
    <name>GPSSatellites</name>
    <message>
        <source>Sats in view: </source>
        <translation>Sat. visibles: </translation>
    </message>
    <message>
        <source>Used: </source>
        <translation>Usados: </translation>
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
        <translation>Nuevo grupo</translation>
    </message>
    <message>
        <source>New subgroup</source>
        <translation>Nuevo subgrupo</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Del group</source>
        <translation>Eliminar grupo</translation>
    </message>
    <message>
        <source>Del all groups</source>
        <translation>Eliminar todos</translation>
    </message>
    <message>
        <source>Del subgroup</source>
        <translation>Elim. subgrupo</translation>
    </message>
    <message>
        <source>Del subgroups</source>
        <translation>Eliminar todos</translation>
    </message>
    <message>
        <source>Error in inserting bib number</source>
        <translation>Error al introducir el dorsal</translation>
    </message>
    <message>
        <source>Insert the group name</source>
        <translation>Introduzca el nombre del grupo</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Insert the run</source>
        <translation>Introduzca la manga</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Delete selected group</source>
        <translation>Eliminar el grupo seleccionado</translation>
    </message>
    <message>
        <source>Delete all groups</source>
        <translation>Eliminar todos los grupos</translation>
    </message>
    <message>
        <source>Delete selected sub group</source>
        <translation>Eliminar el subgrupo seleccionado</translation>
    </message>
    <message>
        <source>Delete all sub group</source>
        <translation>Eliminar todos los subgrupos</translation>
    </message>
    <message>
        <source>Printing the groups is not available yet</source>
        <translation>La impresión de los grupos aún no está disponible</translation>
    </message>
    <message>
        <source>Send data to network</source>
        <translation>Datos enviados a la red</translation>
    </message>
</context>
<context>
    <name>GroupsForm.ui</name>
    <message>
        <source>Copy from run</source>
        <translation>Copiar de manga</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Vuelta</translation>
    </message>
    <message>
        <source>From Bib</source>
        <translation>Del dorsal</translation>
    </message>
    <message>
        <source>To Bib</source>
        <translation>Al dorsal</translation>
    </message>
</context>
<context>
    <name>HandleEvents</name>
    <message>
        <source>%1 is not synchronized!</source>
        <translation>¡%1 no está sincronizado!</translation>
    </message>
    <message>
        <source>This frequency could be busy. Please find another frequency</source>
        <translation>Esta frecuencia podría estar ocupada. Busque otra frecuencia</translation>
    </message>
</context>
<context>
    <name>HardwareToggles</name>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Printer enabled</source>
        <translation>Impresora activada</translation>
    </message>
    <message>
        <source>Recharge enabled</source>
        <translation>Recarga activada</translation>
    </message>
    <message>
        <source>Touch point visualize enabled</source>
        <translation>Mostrar punto de contacto</translation>
    </message>
    <message>
        <source>GPU active</source>
        <translation>GPU activa</translation>
    </message>
</context>
<context>
    <name>HippodromeSequence</name>
    <message>
        <source>Add Sequence</source>
        <translation>Añadir secuencia</translation>
    </message>
    <message>
        <source>Remove Sequence</source>
        <translation>Quitar secuencia</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>Añadir elemento</translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation>Quitar elemento</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Error al introducir el tiempo</translation>
    </message>
    <message>
        <source>Insert the code</source>
        <translation>Introduzca el código</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Hippodrome Sequences</source>
        <translation>Secuencias de hipódromo</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Total distance [m]</source>
        <translation>Distancia total [m]</translation>
    </message>
    <message>
        <source>LAP #</source>
        <translation>VUELTA #</translation>
    </message>
    <message>
        <source>CHANNEL</source>
        <translation>CANAL</translation>
    </message>
    <message>
        <source>FROM</source>
        <translation>DE</translation>
    </message>
    <message>
        <source>TO</source>
        <translation>A</translation>
    </message>
    <message>
        <source>DISTANCE FROM STOP</source>
        <translation>DISTANCIA AL STOP</translation>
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
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Not available yet</source>
        <translation>Aún no disponible</translation>
    </message>
    <message>
        <source>Type the path of the file</source>
        <translation>Escriba la ruta del archivo</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM</name>
    <message>
        <source>DB pool already open</source>
        <translation>El pool de BD ya está abierto</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::BaseDal</name>
    <message>
        <source>No row of table %1 has the key %2</source>
        <translation>Ninguna fila de la tabla %1 tiene la clave %2</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::EventsDal</name>
    <message>
        <source>Entity not found</source>
        <translation>Entidad no encontrada</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::NextTosDal</name>
    <message>
        <source>No next-to entry to place</source>
        <translation>No hay ninguna entrada de próximos a colocar</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::RacesFileSystemDal</name>
    <message>
        <source>The race database in use is not deleted: %1</source>
        <translation>La base de datos de la carrera en uso no se elimina: %1</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>el archivo no existe</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::RawEventsDal</name>
    <message>
        <source>No raw event has the key %1</source>
        <translation>Ningún evento sin procesar tiene la clave %1</translation>
    </message>
    <message>
        <source>No raw-event database is named</source>
        <translation>No se ha indicado ninguna base de datos de eventos sin procesar</translation>
    </message>
    <message>
        <source>The raw-event database script &quot;%1&quot; cannot be read</source>
        <translation>No se puede leer el script &quot;%1&quot; de la base de datos de eventos sin procesar</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::SettingsDal</name>
    <message>
        <source>Setting %1 (%2) has no race</source>
        <translation>El ajuste %1 (%2) no pertenece a ninguna carrera</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Application</name>
    <message>
        <source>Radio %1 in low battery</source>
        <translation>Radio %1 con batería baja</translation>
    </message>
    <message>
        <source>!!!ATTENTION Radio %1 INTERRUPTED!!</source>
        <translation>!!!ATENCIÓN Radio %1 INTERRUMPIDA!!</translation>
    </message>
    <message>
        <source>Line  Start</source>
        <translation>Lín. Salida</translation>
    </message>
    <message>
        <source>Line  Lap  </source>
        <translation>Lín. Vuelta</translation>
    </message>
    <message>
        <source>Line  Stop </source>
        <translation>Lín. Meta  </translation>
    </message>
    <message>
        <source>Line  Aux  </source>
        <translation>Lín. Aux   </translation>
    </message>
    <message>
        <source>Key   Start</source>
        <translation>Tecla Sal. </translation>
    </message>
    <message>
        <source>Key   Lap  </source>
        <translation>Tecla Vta. </translation>
    </message>
    <message>
        <source>Key   Stop </source>
        <translation>Tecla Meta </translation>
    </message>
    <message>
        <source>Key   Aux  </source>
        <translation>Tecla Aux  </translation>
    </message>
    <message>
        <source>Auto  Start</source>
        <translation>Auto Salida</translation>
    </message>
    <message>
        <source>Keyb. Start</source>
        <translation>Tcdo. Sal. </translation>
    </message>
    <message>
        <source>Keyb. Lap  </source>
        <translation>Tcdo. Vta. </translation>
    </message>
    <message>
        <source>Keyb. Stop </source>
        <translation>Tcdo. Meta </translation>
    </message>
    <message>
        <source>The system will reboot. Continue?</source>
        <translation>El sistema se reiniciará. ¿Continuar?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>The system has not been synchronized
Do you want synchronize now?</source>
        <translation>El sistema no está sincronizado
¿Desea sincronizarlo ahora?</translation>
    </message>
    <message>
        <source>Single Starts</source>
        <translation type="vanished">Salidas individuales</translation>
    </message>
    <message>
        <source>Group Starts</source>
        <translation type="vanished">Salidas en grupo</translation>
    </message>
    <message>
        <source>PC-Online</source>
        <translation type="vanished">PC-Online</translation>
    </message>
    <message>
        <source>Simple Stopwatch</source>
        <translation type="vanished">Cronómetro simple</translation>
    </message>
    <message>
        <source>Parallel Slalom</source>
        <translation type="vanished">Slalom paralelo</translation>
    </message>
    <message>
        <source>Dual Timer</source>
        <translation type="vanished">Cronómetro doble</translation>
    </message>
    <message>
        <source>Show Jumping</source>
        <translation type="vanished">Salto ecuestre</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation type="vanished">Natación</translation>
    </message>
    <message>
        <source>Training Light</source>
        <translation type="vanished">Luz de entrenamiento</translation>
    </message>
    <message>
        <source>Vintage Cars</source>
        <translation type="vanished">Coches clásicos</translation>
    </message>
    <message>
        <source>Vintage Cars Training</source>
        <translation>Entrenamiento de coches clásicos</translation>
    </message>
    <message>
        <source>The running race could not be closed</source>
        <translation>No se pudo cerrar la carrera en curso</translation>
    </message>
    <message>
        <source>The race did not finish closing</source>
        <translation>La carrera no terminó de cerrarse</translation>
    </message>
    <message>
        <source>Export failed: the race database could not be prepared</source>
        <translation>Exportación fallida: no se pudo preparar la base de datos de la carrera</translation>
    </message>
    <message>
        <source>Import refused: %1</source>
        <translation>Importación rechazada: %1</translation>
    </message>
    <message>
        <source>The file holds no race</source>
        <translation>El archivo no contiene ninguna carrera</translation>
    </message>
    <message>
        <source>The race database cannot be opened</source>
        <translation>No se puede abrir la base de datos de la carrera</translation>
    </message>
    <message>
        <source>Error to load database</source>
        <translation>Error al cargar la base de datos</translation>
    </message>
    <message>
        <source>The race database could not be created</source>
        <translation>No se pudo crear la base de datos de la carrera</translation>
    </message>
    <message>
        <source>No new race is being created</source>
        <translation>No se está creando ninguna carrera nueva</translation>
    </message>
    <message>
        <source>Insert the race name</source>
        <translation>Introduzca el nombre de la carrera</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>Error al introducir la fecha</translation>
    </message>
    <message>
        <source>The race could not be created</source>
        <translation>No se pudo crear la carrera</translation>
    </message>
    <message>
        <source>The race is not in the list</source>
        <translation>La carrera no está en la lista</translation>
    </message>
    <message>
        <source>The race database in use is not deleted</source>
        <translation>La base de datos de la carrera en uso no se elimina</translation>
    </message>
    <message>
        <source>The race file could not be deleted</source>
        <translation>No se pudo eliminar el archivo de la carrera</translation>
    </message>
    <message>
        <source>Race open: %1</source>
        <translation>Carrera abierta: %1</translation>
    </message>
    <message>
        <source>The last race could not be reopened</source>
        <translation>No se pudo volver a abrir la última carrera</translation>
    </message>
    <message>
        <source>Race recovered: %1 waiting impulses filed again</source>
        <translation>Carrera recuperada: %1 impulsos en espera registrados de nuevo</translation>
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
        <translation>Nombre tiempoG pista %c</translation>
    </message>
    <message>
        <source>Graphic Time</source>
        <translation>Tiempo gráfico</translation>
    </message>
    <message>
        <source>(Graphic %s Track)</source>
        <translation>(Gráfico pista %s)</translation>
    </message>
    <message>
        <source>(Graphic)</source>
        <translation>(Gráfico)</translation>
    </message>
    <message>
        <source>Deleted  </source>
        <translation>Borrado  </translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Rank Lane Time</source>
        <translation>Pos. calle tiempo</translation>
    </message>
    <message>
        <source>Rank Num Time</source>
        <translation>Pos. núm tiempo</translation>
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
        <translation>Pos. calle nombre tiempoG2</translation>
    </message>
    <message>
        <source>Rank Num Name TimeG2</source>
        <translation>Pos. núm nombre tiempoG2</translation>
    </message>
    <message>
        <source>Rank Lane Name TimeG</source>
        <translation>Pos. calle nombre tiempoG</translation>
    </message>
    <message>
        <source>Rank Num Name TimeG</source>
        <translation>Pos. núm nombre tiempoG</translation>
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
        <translation>Nombre   (Gráfico2)</translation>
    </message>
    <message>
        <source>Name   (Graphic)</source>
        <translation>Nombre   (Gráfico)</translation>
    </message>
    <message>
        <source>Time G</source>
        <translation>Tiempo G</translation>
    </message>
    <message>
        <source>Time G2</source>
        <translation>Tiempo G2</translation>
    </message>
    <message>
        <source>Time %c Track</source>
        <translation>Tiempo pista %c</translation>
    </message>
    <message>
        <source>P</source>
        <comment>Penalty</comment>
        <translation>P</translation>
    </message>
    <message>
        <source>Time Split Lap</source>
        <translation>Tiempo parcial vuelta</translation>
    </message>
    <message>
        <source>T %s</source>
        <comment>Time</comment>
        <translation>T %s</translation>
    </message>
    <message>
        <source>Split and Lap</source>
        <translation>Parcial y vuelta</translation>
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
        <translation>Nombre tiempo</translation>
    </message>
    <message>
        <source>Name %c</source>
        <translation>Nombre %c</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Average Speed &amp; Lap Speed</source>
        <translation>Velocidad media y de vuelta</translation>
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
        <translation>%c &amp; %c &amp; diferencia</translation>
    </message>
    <message>
        <source>T %s</source>
        <comment>Tempo</comment>
        <translation>T %s</translation>
    </message>
    <message>
        <source>%c&amp;%c&amp;Gap</source>
        <translation>%c&amp;%c&amp;Dif</translation>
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
        <translation>Nombre (gráfico)</translation>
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
        <translation> Ganador </translation>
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
        <translation>Nombre tiempo G %c&amp;%c</translation>
    </message>
    <message>
        <source>Name %c &amp; Name %c</source>
        <translation>Nombre %c &amp; Nombre %c</translation>
    </message>
    <message>
        <source>Name %s &amp; %s</source>
        <translation>Nombre %s &amp; %s</translation>
    </message>
    <message>
        <source>Time G %c &amp; %c</source>
        <translation>Tiempo G %c &amp; %c</translation>
    </message>
    <message>
        <source>L%-2u</source>
        <comment>Lap</comment>
        <translation>L%-2u</translation>
    </message>
    <message>
        <source>LAP %c &amp; %c</source>
        <translation>VUELTA %c &amp; %c</translation>
    </message>
    <message>
        <source>Num TimeG %c Track</source>
        <translation>Núm tiempoG pista %c</translation>
    </message>
    <message>
        <source>Num %c</source>
        <translation>Núm %c</translation>
    </message>
    <message>
        <source>%c Track|%c Track</source>
        <translation>Pista %c|Pista %c</translation>
    </message>
    <message>
        <source>Time Lane %u-%u</source>
        <translation>Tiempo calle %u-%u</translation>
    </message>
    <message>
        <source>Lane%u  - Lane%u</source>
        <translation>Calle%u - Calle%u</translation>
    </message>
    <message>
        <source>Track N. %c|Track N. %c</source>
        <translation>Pista núm. %c|Pista núm. %c</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Track Name %c</source>
        <translation>Pista nombre %c</translation>
    </message>
    <message>
        <source>Track Name %c|Track Name %c</source>
        <translation>Pista nombre %c|Pista nombre %c</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Nombre del grupo</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Best time</source>
        <translation>Mejor tiempo</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Lap counter</source>
        <translation>Contador de vueltas</translation>
    </message>
    <message>
        <source>Lap 1234</source>
        <translation>Vuelta 1234</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Parc.</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Vta</translation>
    </message>
    <message>
        <source>Time Penalty G</source>
        <translation>Tiempo Pen. G</translation>
    </message>
    <message>
        <source>Time Pen. (Graphic)</source>
        <translation>Tiempo Pen.(Gráf.)</translation>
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
        <translation>Tiempo + Últ. lleg.</translation>
    </message>
    <message>
        <source>R N Time Name + Last Arrived</source>
        <translation>R N Tiempo Nom. + Últ. lleg.</translation>
    </message>
    <message>
        <source>%u 123 %s Name</source>
        <translation>%u 123 %s Nom.</translation>
    </message>
    <message>
        <source>R 123 Lane/Gap %s</source>
        <translation>R 123 Call/Dif %s</translation>
    </message>
    <message>
        <source>R 123 Num/Gap %s</source>
        <translation>R 123 Núm/Dif %s</translation>
    </message>
    <message>
        <source>Name  (Graphic) </source>
        <translation>Nombre (Gráf.)  </translation>
    </message>
    <message>
        <source>Num Rider/Horse </source>
        <translation>Núm Jinete/Cab. </translation>
    </message>
    <message>
        <source>Horse Name            Rank</source>
        <translation>Caballo               Pos.</translation>
    </message>
    <message>
        <source>Number Rider Name</source>
        <translation>Núm. Jinete</translation>
    </message>
    <message>
        <source>Rn</source>
        <comment>Ranking</comment>
        <translation>Cl</translation>
    </message>
    <message>
        <source>Horse Name</source>
        <translation>Caballo</translation>
    </message>
    <message>
        <source>Rider Name</source>
        <translation>Jinete</translation>
    </message>
    <message>
        <source>Athlete Name</source>
        <translation>Nombre atl.</translation>
    </message>
    <message>
        <source>Name Best time</source>
        <translation>Nombre Mej. t.</translation>
    </message>
    <message>
        <source>Pts</source>
        <comment>Points</comment>
        <translation>Pts</translation>
    </message>
    <message>
        <source>Pen</source>
        <comment>Penalties</comment>
        <translation>Pen</translation>
    </message>
    <message>
        <source>Num Time Penalty G</source>
        <translation>Núm Tiempo Pen. G</translation>
    </message>
    <message>
        <source>Number Time Pen. (Graphic)</source>
        <translation>Núm. Tiempo Pen. (Gráf.)</translation>
    </message>
    <message>
        <source>Num Time G Penalty</source>
        <translation>Núm Tiempo G Pen.</translation>
    </message>
    <message>
        <source>Number Time(Graphic) Pen.</source>
        <translation>Núm. Tiempo(Gráf.) Pen.</translation>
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
        <translation>Núm Tiempo Pts</translation>
    </message>
    <message>
        <source>Num Time + Rank</source>
        <translation>Núm Tiempo+Pos.</translation>
    </message>
    <message>
        <source>Penalty</source>
        <translation>Penal.</translation>
    </message>
    <message>
        <source>Pen Num Time</source>
        <translation>Pen Núm Tpo</translation>
    </message>
    <message>
        <source>P 123 N 45678</source>
        <comment>Penalty &amp; Number</comment>
        <translation>P 123 N 45678</translation>
    </message>
    <message>
        <source>Rider/Horse Name</source>
        <translation>Jinete/Caballo</translation>
    </message>
    <message>
        <source>Horse Name Rank</source>
        <translation>Caballo Puesto</translation>
    </message>
    <message>
        <source>Lane Time</source>
        <translation>Calle Tpo</translation>
    </message>
    <message>
        <source>%2.1d %s</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>%2.1d %s</translation>
    </message>
    <message>
        <source>LLane RRank Time</source>
        <translation>LCalle RPos. Tpo</translation>
    </message>
    <message>
        <source>L12 R%2.1d  %s</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L12 R%2.1d  %s</translation>
    </message>
    <message>
        <source>Lane Rank Time Name</source>
        <translation>Calle Pos Tpo. Nom.</translation>
    </message>
    <message>
        <source>L%2.1d R34 %s Name</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1d R34 %s Nom.</translation>
    </message>
    <message>
        <source>Lane%2.1u Rank Time Name</source>
        <translation>Call%2.1u Pos. Tpo. Nom.</translation>
    </message>
    <message>
        <source>Lane%2.1u RRank Time</source>
        <translation>Call%2.1u RPos. Tpo.</translation>
    </message>
    <message>
        <source>Lane%2.1u R34 %s Name</source>
        <translation>Call%2.1u R34 %s Nom.</translation>
    </message>
    <message>
        <source>Lane%2.1u R34 %s</source>
        <translation>Call%2.1u R34 %s</translation>
    </message>
    <message>
        <source>R%2.1u Lane Time Name</source>
        <comment>Ranking</comment>
        <translation>R%2.1u Calle Tpo Nom.</translation>
    </message>
    <message>
        <source>R%2.1u LLane Time</source>
        <comment>Ranking</comment>
        <translation>R%2.1u LCall Tpo.</translation>
    </message>
    <message>
        <source>R%2.1u L34 %s Name</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L34 %s Nom.</translation>
    </message>
    <message>
        <source>R%2.1u L34  %s Name</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L34  %s Nom.</translation>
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
        <translation>L%1.1u-%-2.1u Pos. Tpo.</translation>
    </message>
    <message>
        <source>L%1.1u-%-2.1u Rank Time Name</source>
        <comment>Lane</comment>
        <translation>L%1.1u-%-2.1u Pos. Tpo. Nom.</translation>
    </message>
    <message>
        <source>L%2.1u R34 %s</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1u R34 %s</translation>
    </message>
    <message>
        <source>L%2.1u R34 %s Name</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1u R34 %s Nom.</translation>
    </message>
    <message>
        <source>L%2.1u RRank Time</source>
        <comment>Lane</comment>
        <translation>L%2.1u RPos. Tpo.</translation>
    </message>
    <message>
        <source>L%2.1u Rank Time Name</source>
        <comment>Lane</comment>
        <translation>L%2.1u Pos. Tpo. Nom.</translation>
    </message>
    <message>
        <source>L%2.1u R34 Time</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1u R34 Tpo.</translation>
    </message>
    <message>
        <source>R%1.1u-%-2.1u Lane Time</source>
        <comment>Ranking</comment>
        <translation>R%1.1u-%-2.1u Calle Tpo</translation>
    </message>
    <message>
        <source>R%1.1u-%-2.1u Lane Time Name</source>
        <comment>Ranking</comment>
        <translation>R%1.1u-%-2.1u Calle Tpo Nom.</translation>
    </message>
    <message>
        <source>Ranking %1.1u-%-2.1u</source>
        <translation>Clasif. %1.1u-%-2.1u</translation>
    </message>
    <message>
        <source>R%2.1u L34 Time</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L34 Tpo.</translation>
    </message>
    <message>
        <source>L%2.1u RRank Time  </source>
        <comment>Lane</comment>
        <translation>L%2.1u RPos. Tpo.  </translation>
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
        <translation>T. en curso</translation>
    </message>
    <message>
        <source>Num Rank Pen Time</source>
        <translation>Núm Pos. Pen Tpo.</translation>
    </message>
    <message>
        <source>Gap + Running + Gap</source>
        <translation>Dif+En curso+Dif</translation>
    </message>
    <message>
        <source>Running time %c</source>
        <translation>T. en curso %c</translation>
    </message>
    <message>
        <source>Rank Num Time %c</source>
        <translation>Pos. Núm Tpo. %c</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Dif</translation>
    </message>
    <message>
        <source>nRank Num Time Name</source>
        <translation>nPos Núm Tiempo Nombre</translation>
    </message>
    <message>
        <source>nRank Lane Time</source>
        <translation>nPos Calle Tiempo</translation>
    </message>
    <message>
        <source>nRank Num Time</source>
        <translation>nPos Núm Tiempo</translation>
    </message>
    <message>
        <source>123 12345 %s Name</source>
        <translation>123 12345 %s Nombre</translation>
    </message>
    <message>
        <source>123 12345 %s</source>
        <translation>123 12345 %s</translation>
    </message>
    <message>
        <source>Insert the position</source>
        <translation>Introduzca la posición</translation>
    </message>
    <message>
        <source>%3u Num Time Name</source>
        <translation>%3u Núm Tiempo Nombre</translation>
    </message>
    <message>
        <source>%3u Lane Time</source>
        <translation>%3u Calle Tiempo</translation>
    </message>
    <message>
        <source>%3u Num Time</source>
        <translation>%3u Núm Tiempo</translation>
    </message>
    <message>
        <source>Rolling rank from n (1 Pos)</source>
        <translation>Clas. rot. desde n (1 pos)</translation>
    </message>
    <message>
        <source>Rolling rank from n 23456 %s Name</source>
        <translation>Clas. rot. desde n 23456 %s Nombre</translation>
    </message>
    <message>
        <source>Rolling rank from n 23456 %s</source>
        <translation>Clas. rot. desde n 23456 %s</translation>
    </message>
    <message>
        <source>Insert from position</source>
        <translation>Introduzca desde la posición</translation>
    </message>
    <message>
        <source>Rolling rank from %u (1 Pos)</source>
        <translation>Clas. rot. desde %u (1 pos)</translation>
    </message>
    <message>
        <source>Last n Arrived</source>
        <translation>Últimos n llegados</translation>
    </message>
    <message>
        <source>%u 123 %s</source>
        <translation>%u 123 %s</translation>
    </message>
    <message>
        <source>Last %1 Arrived</source>
        <translation>Últimos %1 llegados</translation>
    </message>
    <message>
        <source>Graphic Gap</source>
        <translation>Diferencia gráfica</translation>
    </message>
    <message>
        <source>(Graphic Gap)</source>
        <translation>(Diferencia gráfica)</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::BTDevices</name>
    <message>
        <source>Error to send command</source>
        <translation>Error al enviar el comando</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::DBValidation</name>
    <message>
        <source>The file cannot be opened</source>
        <translation>No se puede abrir el archivo</translation>
    </message>
    <message>
        <source>The file is not a race database</source>
        <translation>El archivo no es una base de datos de carrera</translation>
    </message>
    <message>
        <source>The race database file is damaged</source>
        <translation>El archivo de base de datos de la carrera está dañado</translation>
    </message>
    <message>
        <source>The race database file cannot be prepared</source>
        <translation>No se puede preparar el archivo de base de datos de la carrera</translation>
    </message>
    <message>
        <source>The file cannot be copied</source>
        <translation>No se puede copiar el archivo</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>The race database file took too long to check</source>
        <translation>La comprobación del archivo de base de datos de la carrera tardó demasiado</translation>
    </message>
    <message>
        <source>The race database has no known schema version</source>
        <translation>La base de datos de la carrera no tiene una versión de esquema conocida</translation>
    </message>
    <message>
        <source>The race database is of schema version %1, newer than this program knows</source>
        <translation>La base de datos de la carrera tiene la versión de esquema %1, más reciente de las que conoce este programa</translation>
    </message>
    <message>
        <source>The race database holds tables, indexes, triggers or views this program does not make</source>
        <translation>La base de datos de la carrera contiene tablas, índices, disparadores o vistas que este programa no crea</translation>
    </message>
    <message>
        <source>Preparing the race database file</source>
        <translation>Preparando el archivo de base de datos de la carrera</translation>
    </message>
    <message>
        <source>Copying the race database file</source>
        <translation>Copiando el archivo de base de datos de la carrera</translation>
    </message>
    <message>
        <source>Checking the race database file</source>
        <translation>Comprobando el archivo de base de datos de la carrera</translation>
    </message>
    <message>
        <source>The race database declares columns other than this program does: %1</source>
        <translation>La base de datos de la carrera declara columnas distintas de las de este programa: %1</translation>
    </message>
    <message>
        <source>The race database file is damaged: %1</source>
        <translation>El archivo de base de datos de la carrera está dañado: %1</translation>
    </message>
    <message>
        <source>The race database file is damaged: rows of %1 refer to rows of %2 that do not exist</source>
        <translation>El archivo de base de datos de la carrera está dañado: filas de %1 remiten a filas de %2 que no existen</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::DateTime</name>
    <message>
        <source>Day</source>
        <translation>día</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>días</translation>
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
        <translation>A</translation>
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
        <translation>A</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::DualTimerThread</name>
    <message>
        <source>Couple A</source>
        <translation>Pareja A</translation>
    </message>
    <message>
        <source>Couple B</source>
        <translation>Pareja B</translation>
    </message>
    <message>
        <source>Race result</source>
        <translation>Resultado carrera</translation>
    </message>
    <message>
        <source>SAMETIME</source>
        <translation>EMPATE</translation>
    </message>
    <message>
        <source>WINS %s N%u</source>
        <translation>GANA %s N%u</translation>
    </message>
    <message>
        <source>Disqualified athletes</source>
        <translation>Atletas descalificados</translation>
    </message>
    <message>
        <source>Wins %s for disq.</source>
        <translation>Gana %s por desc.</translation>
    </message>
    <message>
        <source>Chronometer ready</source>
        <translation>Cronómetro listo</translation>
    </message>
    <message>
        <source>Result previous run</source>
        <translation>Resultado manga anterior</translation>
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
        <translation>Diferencia máx. %s excedida</translation>
    </message>
    <message>
        <source>STOP %s annulled!</source>
        <translation>STOP %s anulado!</translation>
    </message>
    <message>
        <source>STOP %-5.5s</source>
        <translation>STOP %-5.5s</translation>
    </message>
    <message>
        <source>RUN TIME  </source>
        <translation>T. MANGA  </translation>
    </message>
    <message>
        <source>Run result</source>
        <translation>Resultado de la manga</translation>
    </message>
    <message>
        <source>GAP T %-4.4s</source>
        <comment>Gap Total</comment>
        <translation>GAP T %-4.4s</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>VUELTA</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Eliminar %1</translation>
    </message>
    <message>
        <source>N%u deleted</source>
        <translation>N%u eliminado</translation>
    </message>
    <message>
        <source>The race file refused it: N%1 not deleted</source>
        <translation>El archivo de la carrera lo rechazó: N%1 no eliminado</translation>
    </message>
    <message>
        <source>Set not arrived %1</source>
        <translation>Marcar %1 como no llegado</translation>
    </message>
    <message>
        <source>N%u not arrived</source>
        <translation>N%u no llegado</translation>
    </message>
    <message>
        <source>The race file refused it: N%1 not set not arrived</source>
        <translation>El archivo de la carrera lo rechazó: N%1 no marcado como no llegado</translation>
    </message>
    <message>
        <source>Annull STOP %1</source>
        <translation>Anular STOP %1</translation>
    </message>
    <message>
        <source>LAP%u %s annulled!</source>
        <translation>LAP%u %s anulado!</translation>
    </message>
    <message>
        <source>Annul START %1</source>
        <translation>Anular START %1</translation>
    </message>
    <message>
        <source>START %s annulled!</source>
        <translation>START %s anulado!</translation>
    </message>
    <message>
        <source>The race file refused it: the passage of N%1 is not annulled</source>
        <translation>El archivo de la carrera lo rechazó: el paso de N%1 no se anuló</translation>
    </message>
    <message>
        <source>Number already used</source>
        <translation>Número ya utilizado</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>Attention data will be deleted!</source>
        <translation>¡Atención, los datos se borrarán!</translation>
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
        <translation>El número ya existe</translation>
    </message>
    <message>
        <source>Change bib number %1 to %2</source>
        <translation>Cambiar dorsal %1 por %2</translation>
    </message>
    <message>
        <source>Number already exists, substitute it</source>
        <translation>El número ya existe, sustituirlo</translation>
    </message>
    <message>
        <source>Bib number %1 partly changed: the race file refused the rest; check its events</source>
        <translation>Dorsal %1 cambiado en parte: el archivo de la carrera rechazó el resto; revise sus eventos</translation>
    </message>
    <message>
        <source>Bib number %1 not changed: the race file refused it</source>
        <translation>Dorsal %1 no cambiado: el archivo de la carrera lo rechazó</translation>
    </message>
    <message>
        <source>Bib number %1 not changed: the track changed meanwhile</source>
        <translation>Dorsal %1 no cambiado: la pista cambió mientras tanto</translation>
    </message>
    <message>
        <source>Substitute events</source>
        <translation>Sustituir eventos</translation>
    </message>
    <message>
        <source>Add event</source>
        <translation>Añadir evento</translation>
    </message>
    <message>
        <source>Annul event</source>
        <translation>Anular evento</translation>
    </message>
    <message>
        <source>Annul run times</source>
        <translation>Anular tiempos de manga</translation>
    </message>
    <message>
        <source>Race annulled!</source>
        <translation>¡Carrera anulada!</translation>
    </message>
    <message>
        <source>Confirm result</source>
        <translation>Confirmar resultado</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::EventsListModelEx</name>
    <message>
        <source>Number already exists, continue anyway</source>
        <translation>El número ya existe, continuar de todos modos</translation>
    </message>
    <message>
        <source>N %u %s &gt;&gt;&gt; STOP</source>
        <comment>Number</comment>
        <translation>N %u %s &gt;&gt;&gt; META</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Insert start time</source>
        <translation>Introduzca la hora de salida</translation>
    </message>
    <message>
        <source>Final</source>
        <translation>Meta</translation>
    </message>
    <message>
        <source>START</source>
        <translation>SALIDA</translation>
    </message>
    <message>
        <source>The race closed while its events were being loaded</source>
        <translation>La carrera se cerró mientras se cargaban sus eventos</translation>
    </message>
    <message>
        <source>ERROR: event not stored</source>
        <translation>ERROR: evento no guardado</translation>
    </message>
    <message>
        <source>ERROR: &quot;%1&quot; is not valid</source>
        <translation>ERROR: &quot;%1&quot; no es válido</translation>
    </message>
    <message>
        <source> T.Corr.  </source>
        <translation> Corr.T.  </translation>
    </message>
    <message>
        <source> Points   </source>
        <translation> Puntos   </translation>
    </message>
    <message>
        <source> Penalty  </source>
        <translation> Penaliz. </translation>
    </message>
    <message>
        <source>Annul all start events of this group</source>
        <translation>Anular todos los eventos de salida de este grupo</translation>
    </message>
    <message>
        <source>Annul N.%1 %2</source>
        <translation>Anular N.%1 %2</translation>
    </message>
    <message>
        <source>Annul %1</source>
        <translation>Anular %1</translation>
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
        <translation>Anular %1 anterior (%2)</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>Anular evento</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>%1 exists!</source>
        <translation>¡%1 ya existe!</translation>
    </message>
    <message>
        <source>ATTENTION: STOP already present in memory. Delete STOP</source>
        <translation>ATENCIÓN: META ya presente en memoria. Eliminar META</translation>
    </message>
    <message>
        <source>ATTENTION: %1 already present in memory. Delete %1</source>
        <translation>ATENCIÓN: %1 ya presente en memoria. Eliminar %1</translation>
    </message>
    <message>
        <source>N%1 R%2 is qualified</source>
        <translation>N%1 M%2 calificado</translation>
    </message>
    <message>
        <source>N%1 R%2 is disqualified</source>
        <translation>N%1 M%2 descalificado</translation>
    </message>
    <message>
        <source>Insert new date</source>
        <translation>Introduzca la nueva fecha</translation>
    </message>
    <message>
        <source>Insert new run</source>
        <translation>Introduzca la nueva manga</translation>
    </message>
    <message>
        <source>Other events exist for N.%1. Change run from %2 to %3</source>
        <translation>Existen otros eventos para N.%1. Cambiar manga de %2 a %3</translation>
    </message>
    <message>
        <source>Insert new number</source>
        <translation>Introduzca el nuevo número</translation>
    </message>
    <message>
        <source>Annul source event</source>
        <translation>Anular el evento de origen</translation>
    </message>
    <message>
        <source>Lane %1 exists, substitute</source>
        <translation>La calle %1 ya existe, sustituir</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Excel</name>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>F</source>
        <comment>Forerunner</comment>
        <translation>A</translation>
    </message>
    <message>
        <source>ANN</source>
        <comment>ANNULLED</comment>
        <translation>ANU</translation>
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
        <translation>OMITIDO</translation>
    </message>
    <message>
        <source>DSQ</source>
        <comment>DISQUALIFIED</comment>
        <translation>DSQ</translation>
    </message>
    <message>
        <source>DEL</source>
        <comment>DELETED</comment>
        <translation>BOR</translation>
    </message>
    <message>
        <source>Is header present?</source>
        <translation>¿Hay fila de encabezado?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Mangas</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>Atletas</translation>
    </message>
    <message>
        <source>Num</source>
        <translation>Núm</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Puesto</translation>
    </message>
    <message>
        <source>Surame</source>
        <translation>Apellido</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Nombre del grupo</translation>
    </message>
    <message>
        <source>Penalty</source>
        <translation>Penalización</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Missed Gate</source>
        <translation>Puerta fallada</translation>
    </message>
    <message>
        <source>Air temperature</source>
        <translation>Temperatura del aire</translation>
    </message>
    <message>
        <source>Snow temperature</source>
        <translation>Temperatura de la nieve</translation>
    </message>
    <message>
        <source>Dewpoint</source>
        <translation>Punto de rocío</translation>
    </message>
    <message>
        <source>Wind speed</source>
        <translation>Velocidad del viento</translation>
    </message>
    <message>
        <source>Wind direction</source>
        <translation>Dirección del viento</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humedad</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Presión</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Vuelta</translation>
    </message>
    <message>
        <source>Lap Rank</source>
        <translation>Puesto vuelta</translation>
    </message>
    <message>
        <source>Lap Gap</source>
        <translation>Diferencia vuelta</translation>
    </message>
    <message>
        <source>Reference T.</source>
        <translation>T. referencia</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Parcial</translation>
    </message>
    <message>
        <source>Split Rank</source>
        <translation>Puesto parcial</translation>
    </message>
    <message>
        <source>Split Gap</source>
        <translation>Diferencia parcial</translation>
    </message>
    <message>
        <source>Avg Speed</source>
        <translation>Vel. media</translation>
    </message>
    <message>
        <source>Avg Lap Speed</source>
        <translation>Vel. media vuelta</translation>
    </message>
    <message>
        <source>Radio Speed</source>
        <translation>Vel. radio</translation>
    </message>
    <message>
        <source>Times</source>
        <translation>Tiempos</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::FileSystemProxyModel</name>
    <message>
        <source>QivPro Configurations Folder</source>
        <translation>Carpeta de configuraciones QivPro</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>Memoria USB</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::FunctionDisplayboard</name>
    <message>
        <source>Forerunner</source>
        <translation>Abridor</translation>
    </message>
    <message>
        <source> Elim.</source>
        <translation> Elim.</translation>
    </message>
    <message>
        <source>Eliminated</source>
        <translation>Eliminado</translation>
    </message>
    <message>
        <source>P</source>
        <comment>Penalty</comment>
        <translation>P</translation>
    </message>
    <message>
        <source> -1 lap  </source>
        <translation> -1 vta. </translation>
    </message>
    <message>
        <source>-1 lap  </source>
        <translation>-1 vta. </translation>
    </message>
    <message>
        <source> -%1d laps </source>
        <translation> -%1d vtas.</translation>
    </message>
    <message>
        <source>-%1d laps </source>
        <translation>-%1d vtas.</translation>
    </message>
    <message>
        <source>R</source>
        <comment>Rank</comment>
        <translation>P</translation>
    </message>
    <message>
        <source>L</source>
        <comment>Lap</comment>
        <translation>V</translation>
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
        <translation>n/n+1 Pos Calle Tiempo Nombre</translation>
    </message>
    <message>
        <source>n/n+1 Rank Lane Time</source>
        <translation>n/n+1 Pos Calle Tiempo</translation>
    </message>
    <message>
        <source>n/n+1 Rank Num Time Name</source>
        <translation>n/n+1 Pos Núm Tiempo Nombre</translation>
    </message>
    <message>
        <source>n/n+1 Rank Num Time</source>
        <translation>n/n+1 Pos Núm Tiempo</translation>
    </message>
    <message>
        <source>%u&amp;%u Lane Time Name</source>
        <translation>%u&amp;%u Calle Tiempo Nombre</translation>
    </message>
    <message>
        <source>%u&amp;%u Lane Time</source>
        <translation>%u&amp;%u Calle Tiempo</translation>
    </message>
    <message>
        <source>%u&amp;%u Num Time Name</source>
        <translation>%u&amp;%u Núm Tiempo Nombre</translation>
    </message>
    <message>
        <source>%u&amp;%u Num Time</source>
        <translation>%u&amp;%u Núm Tiempo</translation>
    </message>
    <message>
        <source>nRank 123 %s Name</source>
        <translation>nPos 123 %s Nombre</translation>
    </message>
    <message>
        <source>nRank 123 %s</source>
        <translation>nPos 123 %s</translation>
    </message>
    <message>
        <source>%u 123 %s Name</source>
        <translation>%u 123 %s Nombre</translation>
    </message>
    <message>
        <source>%u 123 %s</source>
        <translation>%u 123 %s</translation>
    </message>
    <message>
        <source>n+1Rank 123 %s Name</source>
        <translation>n+1Pos 123 %s Nombre</translation>
    </message>
    <message>
        <source>n+1Rank 123 %s</source>
        <translation>n+1Pos 123 %s</translation>
    </message>
    <message>
        <source>Insert the position</source>
        <translation>Introduzca la posición</translation>
    </message>
    <message>
        <source>n/n+1/n+2 Rank Lane Time Name</source>
        <translation>n/n+1/n+2 Pos Calle Tiempo Nombre</translation>
    </message>
    <message>
        <source>n/n+1/n+2 Rank Lane Time</source>
        <translation>n/n+1/n+2 Pos Calle Tiempo</translation>
    </message>
    <message>
        <source>n/n+1/n+2 Rank Num Time Name</source>
        <translation>n/n+1/n+2 Pos Núm Tiempo Nombre</translation>
    </message>
    <message>
        <source>n/n+1/n+2 Rank Num Time</source>
        <translation>n/n+1/n+2 Pos Núm Tiempo</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Lane Time Name</source>
        <translation>%u&amp;%u&amp;%u Calle Tiempo Nombre</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Lane Time</source>
        <translation>%u&amp;%u&amp;%u Calle Tiempo</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Num Time Name</source>
        <translation>%u&amp;%u&amp;%u Núm Tiempo Nombre</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Num Time</source>
        <translation>%u&amp;%u&amp;%u Núm Tiempo</translation>
    </message>
    <message>
        <source>n 123 %s Name</source>
        <translation>n 123 %s Nombre</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Start list</source>
        <translation>%u&amp;%u&amp;%u Lista de salida</translation>
    </message>
    <message>
        <source>Start list</source>
        <translation>Lista de salida</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Num Name</source>
        <translation>%u&amp;%u&amp;%u Núm Nombre</translation>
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
        <translation>EMPATE</translation>
    </message>
    <message>
        <source> Winner  </source>
        <translation> Ganador </translation>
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
        <translation>Desactivado</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::GroupsListModelEx</name>
    <message>
        <source>Group </source>
        <translation>Grupo </translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::InputBox</name>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::InputComboBox</name>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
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
        <translation>¡Número de vueltas superado!</translation>
    </message>
    <message>
        <source>N.%u not running!</source>
        <translation>¡N.%u no está en carrera!</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Modem</name>
    <message>
        <source>SMS NOT SENT</source>
        <translation>SMS NO ENVIADO</translation>
    </message>
    <message>
        <source>MODEM DISCONNECTED</source>
        <translation>MÓDEM DESCONECTADO</translation>
    </message>
    <message>
        <source>MODEM: %1</source>
        <translation>MÓDEM: %1</translation>
    </message>
    <message>
        <source>DISCONNECTED</source>
        <translation>DESCONECTADO</translation>
    </message>
    <message>
        <source>RECALLED</source>
        <translation>RELLAMADA</translation>
    </message>
    <message>
        <source>Sending %1:</source>
        <translation>Enviando %1:</translation>
    </message>
    <message>
        <source>Num:%1 Event:%2</source>
        <translation>Núm:%1 Evento:%2</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>Message sent</source>
        <translation>Mensaje enviado</translation>
    </message>
    <message>
        <source>CALL</source>
        <translation>LLAMADA</translation>
    </message>
    <message>
        <source>MODEM CONNECTED</source>
        <translation>MÓDEM CONECTADO</translation>
    </message>
    <message>
        <source>CONNECTED</source>
        <translation>CONECTADO</translation>
    </message>
    <message>
        <source>No phone number to call</source>
        <translation>No hay número de teléfono para llamar</translation>
    </message>
    <message>
        <source>Wait please....</source>
        <translation>Espere, por favor....</translation>
    </message>
    <message>
        <source>Phone number not valid: up to %1 digits, &quot;+&quot; allowed first</source>
        <translation>Número de teléfono no válido: hasta %1 dígitos, &quot;+&quot; solo al principio</translation>
    </message>
    <message>
        <source>Phone numbers not valid left out: %1</source>
        <translation>Números de teléfono no válidos omitidos: %1</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::MsgBox</name>
    <message>
        <source>Are you sure?</source>
        <translation>¿Está seguro?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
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
        <translation type="vanished">En este programa aún no se pueden introducir dorsales</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="vanished">Borrar</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation type="vanished">Gestionar</translation>
    </message>
    <message>
        <source>Some events acquired
Delete events?</source>
        <translation type="vanished">Algunos eventos adquiridos
¿Borrar eventos?</translation>
    </message>
    <message>
        <source>Some events %1 track acquired
Delete events?</source>
        <translation type="vanished">Algunos eventos de la pista %1 adquiridos
¿Borrar eventos?</translation>
    </message>
    <message>
        <source>Max gap %s overflow</source>
        <translation>Diferencia máx. %s superada</translation>
    </message>
    <message>
        <source>STOP %s annulled!</source>
        <translation>¡STOP %s anulado!</translation>
    </message>
    <message>
        <source>STOP %-5.5s</source>
        <translation>STOP %-5.5s</translation>
    </message>
    <message>
        <source>RUN TIME  </source>
        <translation>T. MANGA  </translation>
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
        <translation>Resultado manga</translation>
    </message>
    <message>
        <source>SAMETIME</source>
        <translation>EMPATE</translation>
    </message>
    <message>
        <source>WINS %s N%u</source>
        <translation>GANA %s N%u</translation>
    </message>
    <message>
        <source>Race result</source>
        <translation>Resultado carrera</translation>
    </message>
    <message>
        <source>GAP T %-4.4s</source>
        <comment>Gap Total</comment>
        <translation>GAP T %-4.4s</translation>
    </message>
    <message>
        <source>Number already used</source>
        <translation>Número ya utilizado</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>Attention data will be deleted!</source>
        <translation>¡Atención, los datos se borrarán!</translation>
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
        <translation>Cambiar dorsal %1 por %2</translation>
    </message>
    <message>
        <source>Number already exists, substitute it</source>
        <translation>El número ya existe, sustituirlo</translation>
    </message>
    <message>
        <source>Bib number %1 not changed: the race file refused it</source>
        <translation>Dorsal %1 no cambiado: el archivo de la carrera lo rechazó</translation>
    </message>
    <message>
        <source>Chronometer ready</source>
        <translation>Cronómetro listo</translation>
    </message>
    <message>
        <source>Result previous run</source>
        <translation>Resultado manga anterior</translation>
    </message>
    <message>
        <source>FALSE START %.4s TRACK</source>
        <translation>SALIDA NULA %.4s PISTA</translation>
    </message>
    <message>
        <source>Anticip.: </source>
        <translation>Antic.: </translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>VUELTA</translation>
    </message>
    <message>
        <source>Wins %s for disq.</source>
        <translation>Gana %s por desc.</translation>
    </message>
    <message>
        <source>Disqualified athletes</source>
        <translation>Atletas descalificados</translation>
    </message>
    <message>
        <source>Bib number %1 partly changed: the race file refused the rest; check its events</source>
        <translation>Dorsal %1 cambiado en parte: el archivo de la carrera rechazó el resto; revise sus eventos</translation>
    </message>
    <message>
        <source>Bib number %1 not changed: the track changed meanwhile</source>
        <translation>Dorsal %1 no cambiado: la pista cambió mientras tanto</translation>
    </message>
    <message>
        <source>Confirm result</source>
        <translation>Confirmar resultado</translation>
    </message>
    <message>
        <source>Apply Max Gap</source>
        <translation>Aplicar diferencia máx.</translation>
    </message>
    <message>
        <source>Annul run times</source>
        <translation>Anular tiempos de manga</translation>
    </message>
    <message>
        <source>Race annulled!</source>
        <translation>¡Carrera anulada!</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Eliminar %1</translation>
    </message>
    <message>
        <source>Set penalty to %1</source>
        <translation>Penalizar a %1</translation>
    </message>
    <message>
        <source>Set not arrived %1</source>
        <translation>Marcar %1 como no llegado</translation>
    </message>
    <message>
        <source>Annull STOP %1</source>
        <translation>Anular STOP %1</translation>
    </message>
    <message>
        <source>PEN STA %1 </source>
        <translation>PEN SAL %1 </translation>
    </message>
    <message>
        <source>Set penalty false start</source>
        <translation>Penalización por salida falsa</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Annul START %1</source>
        <translation>Anular START %1</translation>
    </message>
    <message>
        <source>LAP%u %s annulled!</source>
        <translation>¡LAP%u %s anulado!</translation>
    </message>
    <message>
        <source>START %s annulled!</source>
        <translation>¡START %s anulado!</translation>
    </message>
    <message>
        <source>N%u deleted</source>
        <translation>N%u borrado</translation>
    </message>
    <message>
        <source>N%u not arrived</source>
        <translation>N%u no llegó</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PcOnlineThread</name>
    <message>
        <source>Seq. started</source>
        <translation>Sec. iniciada</translation>
    </message>
    <message>
        <source>Seq. stopped</source>
        <translation>Sec. detenida</translation>
    </message>
    <message>
        <source>!!EVENT ALREADY EXIST!!</source>
        <translation>!!EVENTO YA EXISTE!!</translation>
    </message>
    <message>
        <source>!!!ATTENTION EVENT ALREADY EXIST!!!</source>
        <translation>!!!ATENCIÓN EL EVENTO YA EXISTE!!!</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Skip all events</source>
        <translation>Saltar todos los eventos</translation>
    </message>
    <message>
        <source>Annull all events</source>
        <translation>Anular todos los eventos</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Hora de salida</translation>
    </message>
    <message>
        <source>Repetition time</source>
        <translation>Tiempo de repetición</translation>
    </message>
    <message>
        <source>Annul all events</source>
        <translation>Anular todos los eventos</translation>
    </message>
    <message>
        <source>N.%1 did not finished!
Declare it DNF and pass to the set number</source>
        <translation>¡N.%1 no ha llegado!
Declararlo DNF y pasar al número indicado</translation>
    </message>
    <message>
        <source>N.%1 did not finished!</source>
        <translation>¡N.%1 no ha llegado!</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>Anular evento</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Declare %1 DNF</source>
        <translation>Declarar %1 DNF</translation>
    </message>
    <message>
        <source>Declare %1 DNS</source>
        <translation>Declarar %1 DNS</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgBaseDual</name>
    <message>
        <source>Qualifications</source>
        <translation>Clasificatorias</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>Finales</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>Semifinales</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>Cuartos</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>Octavos</translation>
    </message>
    <message>
        <source>Sixteenths</source>
        <translation>Dieciseisavos</translation>
    </message>
    <message>
        <source>Some events acquired
Delete events?</source>
        <translation>Algunos eventos adquiridos
¿Borrar eventos?</translation>
    </message>
    <message>
        <source>Some events %1 track acquired
Delete events?</source>
        <translation>Algunos eventos de la pista %1 adquiridos
¿Borrar eventos?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Gestionar</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgDualTimer</name>
    <message>
        <source>Net times accuracy</source>
        <translation>Precisión tiempos netos</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Redondear &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Truncar</translation>
    </message>
    <message>
        <source>Please confirm the entered data</source>
        <translation>Confirme los datos introducidos</translation>
    </message>
    <message>
        <source>RED</source>
        <translation>ROJO</translation>
    </message>
    <message>
        <source>R</source>
        <comment>RED</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>BLUE</source>
        <translation>AZUL</translation>
    </message>
    <message>
        <source>B</source>
        <comment>BLUE</comment>
        <translation>A</translation>
    </message>
    <message>
        <source>WHITE</source>
        <translation>BLANCO</translation>
    </message>
    <message>
        <source>W</source>
        <comment>WHITE</comment>
        <translation>B</translation>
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
        <translation>AMARILLO</translation>
    </message>
    <message>
        <source>Y</source>
        <comment>YELLOW</comment>
        <translation>Y</translation>
    </message>
    <message>
        <source>Run N.%3d</source>
        <translation>Manga %3d</translation>
    </message>
    <message>
        <source>ATTENTION: STOP already present in memory. Delete STOP</source>
        <translation>ATENCIÓN: STOP ya en memoria. Borrar STOP</translation>
    </message>
    <message>
        <source>ATTENTION: change LAP to STOP</source>
        <translation>ATENCIÓN: cambiar VUELTA a STOP</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Disable Forer.</source>
        <translation>Quitar abridor</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>Abridor</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Marcador</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Listas de salida</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Clasificaciones</translation>
    </message>
    <message>
        <source>- Lap</source>
        <translation>- Vuelta</translation>
    </message>
    <message>
        <source>+ Lap</source>
        <translation>+ Vuelta</translation>
    </message>
    <message>
        <source>Set DNF</source>
        <translation>Marcar DNF</translation>
    </message>
    <message>
        <source>Disqualify</source>
        <translation>Descalificar</translation>
    </message>
    <message>
        <source>Clear run</source>
        <translation>Borrar manga</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Start
List</source>
        <translation>Lista de
salida</translation>
    </message>
    <message>
        <source>Locked
Events</source>
        <translation>Eventos
bloqueados</translation>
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
        <translation>Edición
rápida</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgParallelSlalom</name>
    <message>
        <source>RED</source>
        <translation>ROJO</translation>
    </message>
    <message>
        <source>BLUE</source>
        <translation>AZUL</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>Precisión tiempos netos</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Redondear &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Truncar</translation>
    </message>
    <message>
        <source>Run N.%1</source>
        <translation>Manga N.%1</translation>
    </message>
    <message>
        <source>Please confirm the entered data</source>
        <translation>Confirme los datos introducidos</translation>
    </message>
    <message>
        <source>Max gap %6.6s overflow</source>
        <translation>Diferencia máx. %6.6s superada</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgPcOnline</name>
    <message>
        <source>Max passage time [s]</source>
        <translation type="vanished">Tiempo máx. de paso [s]</translation>
    </message>
    <message>
        <source>Confirm time</source>
        <translation type="vanished">Tiempo de confirmación</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>Precisión tiempos netos</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Redondear &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Truncar</translation>
    </message>
    <message>
        <source>Can&apos;t edit annulled event</source>
        <translation>No se puede editar un evento anulado</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Error al introducir el tiempo</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>Error al introducir la fecha</translation>
    </message>
    <message>
        <source>Error in inserting number</source>
        <translation>Error al introducir el número</translation>
    </message>
    <message>
        <source>ANNULLED</source>
        <translation>ANULADO</translation>
    </message>
    <message>
        <source>ANN</source>
        <translation>ANU</translation>
    </message>
    <message>
        <source>DID NOT FINISHED</source>
        <translation>NO LLEGÓ</translation>
    </message>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>DID NOT STARTED</source>
        <translation>NO SALIÓ</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>START SEQ</source>
        <translation>INI SEC</translation>
    </message>
    <message>
        <source>STOP SEQ</source>
        <translation>FIN SEC</translation>
    </message>
    <message>
        <source>SKIPPED</source>
        <translation>OMITIDO</translation>
    </message>
    <message>
        <source>SK</source>
        <translation>OM</translation>
    </message>
    <message>
        <source>LAP 1</source>
        <translation>VUELTA 1</translation>
    </message>
    <message>
        <source>L1</source>
        <translation>V1</translation>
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
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>Anular evento</translation>
    </message>
    <message>
        <source>Delete Event</source>
        <translation>Borrar evento</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Clear Run</source>
        <translation>Borrar manga</translation>
    </message>
    <message>
        <source>Delete Athlete</source>
        <translation>Borrar atleta</translation>
    </message>
    <message>
        <source>Out of Race</source>
        <translation>Fuera de carrera</translation>
    </message>
    <message>
        <source>Dis. OutOfRace</source>
        <translation>Anular fuera carr.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Ins. Start Time</source>
        <translation>Intr. T. salida</translation>
    </message>
    <message>
        <source>Ins. Stop Time</source>
        <translation>Intr. T. llegada</translation>
    </message>
    <message>
        <source>Correct Phase1</source>
        <translation>Corregir fase1</translation>
    </message>
    <message>
        <source>Mod. Stop Time</source>
        <translation>Mod. T. llegada</translation>
    </message>
    <message>
        <source>Handle LCK Ev.</source>
        <translation>Gest. ev. bloq.</translation>
    </message>
    <message>
        <source>Handle Last LCK</source>
        <translation>Gest. último bloq.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Sencilla</translation>
    </message>
    <message>
        <source>Two phases (single score)</source>
        <translation>Dos fases (una puntuación)</translation>
    </message>
    <message>
        <source>Two phases (two scores)</source>
        <translation>Dos fases (dos puntuaciones)</translation>
    </message>
    <message>
        <source>Consecutive Barrage</source>
        <translation>Desempate consecutivo</translation>
    </message>
    <message>
        <source>Race to point</source>
        <translation>Carrera a puntos</translation>
    </message>
    <message>
        <source>Race to point (take delet.)</source>
        <translation>Carrera a puntos (con borrados)</translation>
    </message>
    <message>
        <source>Back to race</source>
        <translation>Volver a la prueba</translation>
    </message>
    <message>
        <source>Start
List</source>
        <translation>Lista de
salida</translation>
    </message>
    <message>
        <source>Locked
Events</source>
        <translation>Eventos
bloqueados</translation>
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
        <translation>Puntos
personal.</translation>
    </message>
    <message>
        <source>Custom
Penalty</source>
        <translation>Penaliz.
personal.</translation>
    </message>
    <message>
        <source>END COUNTDOWN!</source>
        <translation>¡FIN CUENTA ATRÁS!</translation>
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
        <translation>Precisión tiempos netos</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Redondear &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Truncar</translation>
    </message>
    <message>
        <source>Code and name of a sequence cannot contain &apos;;&apos; or line breaks</source>
        <translation>El código y el nombre de una secuencia no pueden contener &apos;;&apos; ni saltos de línea</translation>
    </message>
    <message>
        <source>The code is already used by another sequence</source>
        <translation>El código ya lo usa otra secuencia</translation>
    </message>
    <message>
        <source>: sequences not saved</source>
        <translation>: secuencias no guardadas</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgSingleStart</name>
    <message>
        <source>Confirm bib number at start</source>
        <translation>Confirmar dorsal en la salida</translation>
    </message>
    <message>
        <source>Confirm bib number at intermediate</source>
        <translation>Confirmar dorsal en el intermedio</translation>
    </message>
    <message>
        <source>Confirm bib number at arrival</source>
        <translation>Confirmar dorsal en la llegada</translation>
    </message>
    <message>
        <source>Please confirm the entered data</source>
        <translation>Confirme los datos introducidos</translation>
    </message>
    <message>
        <source>No category</source>
        <translation>Sin categoría</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Insert category</source>
        <translation>Introducir categoría</translation>
    </message>
    <message>
        <source>DONE!</source>
        <translation>¡HECHO!</translation>
    </message>
    <message>
        <source>Error to set category!</source>
        <translation>¡Error al asignar la categoría!</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>Precisión tiempos netos</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Aproximación por truncamiento</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Redondeo &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Round off chrono.=Yes</source>
        <translation>Redondeo crono.=Sí</translation>
    </message>
    <message>
        <source>Added rank %1 on displayboard</source>
        <translation>Posición %1 añadida al marcador</translation>
    </message>
    <message>
        <source>Confirm bib number in start</source>
        <translation>Confirmar dorsal en la salida</translation>
    </message>
    <message>
        <source>Edit events</source>
        <translation>Editar eventos</translation>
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
        <translation>Saltar todo</translation>
    </message>
    <message>
        <source>No autoskip</source>
        <translation>Sin salto autom.</translation>
    </message>
    <message>
        <source>Skipped lap</source>
        <translation>Vuelta saltada</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Lap DNF</source>
        <translation>Vuelta DNF</translation>
    </message>
    <message>
        <source>Start light</source>
        <translation>Semáforo</translation>
    </message>
    <message>
        <source>Laps: manual</source>
        <translation>Vueltas: manual</translation>
    </message>
    <message>
        <source>Laps: auto</source>
        <translation>Vueltas: auto</translation>
    </message>
    <message>
        <source>START</source>
        <translation>SALIDA</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>VUELTA</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>META</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>Skip START</source>
        <translation>Saltar SALIDA</translation>
    </message>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>Skip STOP</source>
        <translation>Saltar META</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgSwimming</name>
    <message>
        <source>Qualifications</source>
        <translation>Clasificatorias</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>Octavos</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>Cuartos</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>Semifinales</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>Finales</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Men</source>
        <translation>Hombres</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>Mujeres</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>Mixto</translation>
    </message>
    <message>
        <source>M</source>
        <comment>Men</comment>
        <translation>M</translation>
    </message>
    <message>
        <source>W</source>
        <comment>Woman</comment>
        <translation>F</translation>
    </message>
    <message>
        <source>A</source>
        <comment>Mix</comment>
        <translation>X</translation>
    </message>
    <message>
        <source>Crawl</source>
        <translation>Crol</translation>
    </message>
    <message>
        <source>Frog</source>
        <translation>Braza</translation>
    </message>
    <message>
        <source>Backstroke</source>
        <translation>Espalda</translation>
    </message>
    <message>
        <source>Butterfly</source>
        <translation>Mariposa</translation>
    </message>
    <message>
        <source>Dolphin</source>
        <translation>Delfín</translation>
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
        <translation>Manual</translation>
    </message>
    <message>
        <source>Touchpad</source>
        <translation>Placa de toque</translation>
    </message>
    <message>
        <source>StartPad</source>
        <translation>Plataforma de salida</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Lane</source>
        <translation>Calle</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>Precisión tiempos netos</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Redondear &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Truncar</translation>
    </message>
    <message>
        <source>Session configuration</source>
        <translation>Configuración de la sesión</translation>
    </message>
    <message>
        <source>Lanes not in use:</source>
        <translation>Calles sin usar:</translation>
    </message>
    <message>
        <source>Error in inserting value in Pool Length</source>
        <translation>Error al introd. long. de piscina</translation>
    </message>
    <message>
        <source>Error in inserting value in %1</source>
        <translation>Error al introd. valor en %1</translation>
    </message>
    <message>
        <source>Distance[m]</source>
        <translation>Dist. [m]</translation>
    </message>
    <message>
        <source># Impulses</source>
        <translation># Impulsos</translation>
    </message>
    <message>
        <source>Laps</source>
        <translation>Vtas</translation>
    </message>
    <message>
        <source>Rearm [s]</source>
        <translation>Rearm [s]</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Ser.</translation>
    </message>
    <message>
        <source>Increase Heat</source>
        <translation>Subir serie</translation>
    </message>
    <message>
        <source>Decrease Heat</source>
        <translation>Bajar serie</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Estándar</translation>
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
        <translation>ANULADO</translation>
    </message>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>DID NOT FINISHED</source>
        <translation>NO LLEGÓ</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>DID NOT STARTED</source>
        <translation>NO SALIÓ</translation>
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
        <translation>Resp. omitido</translation>
    </message>
    <message>
        <source>SK</source>
        <translation>OM</translation>
    </message>
    <message>
        <source>SKIPPED</source>
        <translation>OMITIDO</translation>
    </message>
    <message>
        <source>BkA</source>
        <comment>Backup Automatic</comment>
        <translation>RsA</translation>
    </message>
    <message>
        <source>Backup Autom.</source>
        <translation>Resp. autom.</translation>
    </message>
    <message>
        <source>Aut</source>
        <comment>Automatic</comment>
        <translation>Aut</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automát.</translation>
    </message>
    <message>
        <source>Key</source>
        <comment>Keyboard</comment>
        <translation>Tec</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Teclado</translation>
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
        <translation>Rsp</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Resp.</translation>
    </message>
    <message>
        <source>Can&apos;t edit annulled event</source>
        <translation>No editable: evt. anulado</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Error al introd. tiempo</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Pru.</translation>
    </message>
    <message>
        <source>Can&apos;t delete this event</source>
        <translation>No se puede borrar este evento</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Vuelta</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgTraining</name>
    <message>
        <source>Net times accuracy</source>
        <translation>Precisión tiempos netos</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Redondeo &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Truncar</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Printer</name>
    <message>
        <source>TD</source>
        <comment>2 LETTERS Time of day</comment>
        <translation>HD</translation>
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
        <translation>SU</translation>
    </message>
    <message>
        <source>CC</source>
        <comment>2 LETTERS Chrono correction</comment>
        <translation>CC</translation>
    </message>
    <message>
        <source>SK</source>
        <comment>2 LETTERS Skipped</comment>
        <translation>OM</translation>
    </message>
    <message>
        <source>SL</source>
        <comment>2 LETTERS Skipped Lap</comment>
        <translation>VO</translation>
    </message>
    <message>
        <source>DQ</source>
        <comment>2 LETTERS Disqualified</comment>
        <translation>DQ</translation>
    </message>
    <message>
        <source>CN</source>
        <comment>2 LETTERS Chrono without number</comment>
        <translation>SN</translation>
    </message>
    <message>
        <source>AS</source>
        <comment>2 LETTERS Autostart</comment>
        <translation>AU</translation>
    </message>
    <message>
        <source>TG</source>
        <comment>2 LETTERS Group start</comment>
        <translation>SG</translation>
    </message>
    <message>
        <source>FO</source>
        <comment>2 LETTERS Forerunner</comment>
        <translation>AB</translation>
    </message>
    <message>
        <source>St</source>
        <comment>2 LETTERS Swimming start</comment>
        <translation>Sa</translation>
    </message>
    <message>
        <source>MG</source>
        <comment>2 LETTERS Missed gate</comment>
        <translation>PF</translation>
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
        <translation>SAL. </translation>
    </message>
    <message>
        <source>ST</source>
        <comment>2 LETTERS START</comment>
        <translation>SA</translation>
    </message>
    <message>
        <source>MISSG</source>
        <comment>5 LETTERS MISSED GATE</comment>
        <translation>P.FAL</translation>
    </message>
    <message>
        <source>MG</source>
        <comment>2 LETTERS MISSED GATE</comment>
        <translation>PF</translation>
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
        <translation>VTA G</translation>
    </message>
    <message>
        <source>LG</source>
        <comment>2 LETTERS LAP GENERIC</comment>
        <translation>VG</translation>
    </message>
    <message>
        <source>STOP </source>
        <comment>5 LETTERS STOP</comment>
        <translation>META </translation>
    </message>
    <message>
        <source>SP</source>
        <comment>2 LETTERS STOP</comment>
        <translation>ME</translation>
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
        <translation>  ANU %s%1.1lld%c </translation>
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
        <translation>%2.2s Se%-3.1d </translation>
    </message>
    <message>
        <source>%2.2s Ln%-3.1u </source>
        <comment>Lane</comment>
        <translation>%2.2s Ca%-3.1u </translation>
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
        <translation>Abridor</translation>
    </message>
    <message>
        <source> Run   N.%-3u</source>
        <translation> Manga N.%-3u</translation>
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
        <translation>   VTA  F </translation>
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
        <translation>VVta</translation>
    </message>
    <message>
        <source>   SLR%1-</source>
        <comment>SPLIT RUN</comment>
        <translation>   PAM%1-</translation>
    </message>
    <message>
        <source>   SLR%1 </source>
        <comment>SPLIT RUN</comment>
        <translation>   PAM%1 </translation>
    </message>
    <message>
        <source>   SLT%1-</source>
        <comment>SPLIT TOTAL</comment>
        <translation>   PAT%1-</translation>
    </message>
    <message>
        <source>   SLT%1 </source>
        <comment>SPLIT TOTAL</comment>
        <translation>   PAT%1 </translation>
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
        <translation>   META </translation>
    </message>
    <message>
        <source>   SPLT </source>
        <translation>   PARC </translation>
    </message>
    <message>
        <source>               %+d dd</source>
        <comment>Days</comment>
        <translation>               %+d dd</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Names printout</source>
        <translation>Impresión de nombres</translation>
    </message>
    <message>
        <source>Nation printout</source>
        <translation>Impresión de naciones</translation>
    </message>
    <message>
        <source>Printer is out of paper</source>
        <translation>Impresora sin papel</translation>
    </message>
    <message>
        <source>Printer has head up</source>
        <translation>Cabezal de la impresora levantado</translation>
    </message>
    <message>
        <source>Printer temperature error</source>
        <translation>Error de temperatura de la impresora</translation>
    </message>
    <message>
        <source>Printer hardware error</source>
        <translation>Error de hardware de la impresora</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Error printing events</source>
        <translation>Error al imprimir los eventos</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>Gr</source>
        <comment>Group</comment>
        <translation>Gr</translation>
    </message>
    <message>
        <source>Race name</source>
        <translation>Nombre de la carrera</translation>
    </message>
    <message>
        <source>Race date</source>
        <translation>Fecha de la carrera</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Lugar</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>RANKING</source>
        <translation>CLASIFICACIÓN</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Pista</translation>
    </message>
    <message>
        <source>Elim. after Ph.1</source>
        <translation>Elim. tras fase 1</translation>
    </message>
    <message>
        <source>Disqualified</source>
        <translation>Descalificados</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Borrados</translation>
    </message>
    <message>
        <source>Not Started</source>
        <translation>No salidos</translation>
    </message>
    <message>
        <source>Not Finished</source>
        <translation>No terminados</translation>
    </message>
    <message>
        <source> Num  Run   </source>
        <translation> Núm  Manga </translation>
    </message>
    <message>
        <source> Num </source>
        <translation> Núm </translation>
    </message>
    <message>
        <source>Challenge</source>
        <translation>Duelo</translation>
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
        <translation>            Tiempo </translation>
    </message>
    <message>
        <source>Rnk  Num      Time </source>
        <translation>Pos  Núm    Tiempo </translation>
    </message>
    <message>
        <source>Lap F</source>
        <translation>Vuelta M</translation>
    </message>
    <message>
        <source>Lap %3.1u</source>
        <translation>Vuelta %3.1u</translation>
    </message>
    <message>
        <source>Rnk  Num   Speed[%s]</source>
        <translation>Pos  Núm   Veloc[%s]</translation>
    </message>
    <message>
        <source>Rnk  Run    Points</source>
        <translation>Pos  Manga  Puntos</translation>
    </message>
    <message>
        <source>Rnk  Run    Penalty</source>
        <translation>Pos  Manga  Penaliz</translation>
    </message>
    <message>
        <source>Rnk  Run      Time </source>
        <translation>Pos  Manga  Tiempo </translation>
    </message>
    <message>
        <source>            Points</source>
        <translation>            Puntos</translation>
    </message>
    <message>
        <source>            Penalty</source>
        <translation>            Penaliz</translation>
    </message>
    <message>
        <source>Rnk  Num     Run   </source>
        <translation>Pos  Núm     Manga </translation>
    </message>
    <message>
        <source>Rnk  Num    Points</source>
        <translation>Pos  Núm    Puntos</translation>
    </message>
    <message>
        <source>Rnk  Num    Penalty</source>
        <translation>Pos  Núm    Penaliz</translation>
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
        <translation>Error al imprimir la clasificación</translation>
    </message>
    <message>
        <source>Date: </source>
        <translation>Fecha: </translation>
    </message>
    <message>
        <source>Not assigned</source>
        <translation>No asignado</translation>
    </message>
    <message>
        <source>Starting List</source>
        <translation>Lista de salida</translation>
    </message>
    <message>
        <source>Error printing stating list</source>
        <translation>Error al imprimir la lista de salida</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Not started</source>
        <translation>No salidos</translation>
    </message>
    <message>
        <source>Not arrived</source>
        <translation>No llegados</translation>
    </message>
    <message>
        <source>First arrived</source>
        <translation>Primer llegado</translation>
    </message>
    <message>
        <source>Last arrived</source>
        <translation>Último llegado</translation>
    </message>
    <message>
        <source>Registered</source>
        <translation>Inscritos</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Salidos</translation>
    </message>
    <message>
        <source>Arrived</source>
        <translation>Llegados</translation>
    </message>
    <message>
        <source>Classified</source>
        <translation>Clasificados</translation>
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
        <translation>Primer puesto</translation>
    </message>
    <message>
        <source>RACE STATISTICS</source>
        <translation>ESTADÍSTICAS DE LA CARRERA</translation>
    </message>
    <message>
        <source>Error printing statistics</source>
        <translation>Error al imprimir las estadísticas</translation>
    </message>
    <message>
        <source> START  |</source>
        <translation> START  |</translation>
    </message>
    <message>
        <source> MANUAL |</source>
        <translation> MANUAL |</translation>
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
        <translation>Lín. Salida</translation>
    </message>
    <message>
        <source>Line  Lap  </source>
        <translation>Lín. Vuelta</translation>
    </message>
    <message>
        <source>Line  Stop </source>
        <translation>Lín. Meta  </translation>
    </message>
    <message>
        <source>Line  Aux  </source>
        <translation>Lín. Aux   </translation>
    </message>
    <message>
        <source>Noise filter</source>
        <translation>Filtro de ruido</translation>
    </message>
    <message>
        <source>MAIN LINES</source>
        <translation>LÍNEAS PRINCIPALES</translation>
    </message>
    <message>
        <source>Line  | Logic  | Tdis</source>
        <translation>Lín.  | Lógica | Tdis</translation>
    </message>
    <message>
        <source>SPEED BASE</source>
        <translation>BASE DE VELOCIDAD</translation>
    </message>
    <message>
        <source>Speed base range</source>
        <translation>Rango base de velocidad</translation>
    </message>
    <message>
        <source>Kilometer/Meter</source>
        <translation>Kilómetro/Metro</translation>
    </message>
    <message>
        <source>Meter/Centimeter</source>
        <translation>Metro/Centímetro</translation>
    </message>
    <message>
        <source>Accu.Net Times</source>
        <translation>Prec.t.netos</translation>
    </message>
    <message>
        <source>IAAF Rule</source>
        <translation>Regla IAAF</translation>
    </message>
    <message>
        <source>Round up method&gt;=.%1.1u</source>
        <translation>Redondeo &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Round off method</source>
        <translation>Método de truncado</translation>
    </message>
    <message>
        <source>Round off Chrono: </source>
        <translation>Redondeo crono.: </translation>
    </message>
    <message>
        <source>Show net Times</source>
        <translation>Mostrar tiempos netos</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Vuelta</translation>
    </message>
    <message>
        <source>Groups Structure</source>
        <translation>Estructura de grupos</translation>
    </message>
    <message>
        <source>from %5.1lld to %5.1lld</source>
        <translation>de %5.1lld a %5.1lld</translation>
    </message>
    <message>
        <source>Groups not defined</source>
        <translation>Grupos no definidos</translation>
    </message>
    <message>
        <source>Computer A Serial</source>
        <translation>Serie ordenador A</translation>
    </message>
    <message>
        <source>Computer B Serial</source>
        <translation>Serie ordenador B</translation>
    </message>
    <message>
        <source>Computer USB Serial</source>
        <translation>Serie USB ordenador</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Server TCP</source>
        <translation>Servidor TCP</translation>
    </message>
    <message>
        <source>&apos;START&apos; control</source>
        <translation>Control &apos;START&apos;</translation>
    </message>
    <message>
        <source>&apos;LAP&apos; control</source>
        <translation>Control &apos;LAP&apos;</translation>
    </message>
    <message>
        <source>&apos;STOP&apos; control</source>
        <translation>Control &apos;STOP&apos;</translation>
    </message>
    <message>
        <source>&apos;AUX&apos; control</source>
        <translation>Control &apos;AUX&apos;</translation>
    </message>
    <message>
        <source>QIVPRO CONFIGURATION</source>
        <translation>CONFIGURACIÓN QIVPRO</translation>
    </message>
    <message>
        <source>SOFTWARE CONFIGURATION</source>
        <translation>CONFIGURACIÓN SOFTWARE</translation>
    </message>
    <message>
        <source>Times of day printout</source>
        <translation>Imprimir hora del día</translation>
    </message>
    <message>
        <source>END QIVPRO CONFIG.</source>
        <translation>FIN CONFIG. QIVPRO</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>Precisión tiempos netos</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>Redondear &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>Truncar</translation>
    </message>
    <message>
        <source>Round off chrono.=Yes</source>
        <translation>Redondeo crono.=Sí</translation>
    </message>
    <message>
        <source>HARDWARE CONFIGURATION</source>
        <translation>CONFIGURACIÓN HARDWARE</translation>
    </message>
    <message>
        <source>SERIAL PORT CONFIG.</source>
        <translation>CONFIG. PUERTO SERIE</translation>
    </message>
    <message>
        <source>Speed=</source>
        <translation>Velocidad=</translation>
    </message>
    <message>
        <source>On-Line Data</source>
        <translation>Datos en línea</translation>
    </message>
    <message>
        <source>Off-Line Data</source>
        <translation>Datos fuera de línea</translation>
    </message>
    <message>
        <source>Tick out</source>
        <translation>Salida de tic</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>LINES CONFIGURATION</source>
        <translation>CONFIGURACIÓN LÍNEAS</translation>
    </message>
    <message>
        <source>KEYS </source>
        <translation>TECLAS </translation>
    </message>
    <message>
        <source>Line  | Logic </source>
        <translation>Lín.  | Lógica</translation>
    </message>
    <message>
        <source>Keys activity</source>
        <translation>Actividad de teclas</translation>
    </message>
    <message>
        <source>No lines associated</source>
        <translation>Sin líneas asociadas</translation>
    </message>
    <message>
        <source>Config. Lines N/O N/C</source>
        <translation>Conf. líneas N/A N/C</translation>
    </message>
    <message>
        <source> Norm.Closed</source>
        <translation> N.cerrado</translation>
    </message>
    <message>
        <source> Norm.Open</source>
        <translation> N.abierto</translation>
    </message>
    <message>
        <source>Start |</source>
        <translation>Salida|</translation>
    </message>
    <message>
        <source>Lap   |</source>
        <translation>Vuelta|</translation>
    </message>
    <message>
        <source>Stop  |</source>
        <translation>Meta  |</translation>
    </message>
    <message>
        <source>Aux   |</source>
        <translation>Aux   |</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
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
        <translation>ID de grupo</translation>
    </message>
    <message>
        <source>Runs excluded for</source>
        <translation>Mangas excluidas del</translation>
    </message>
    <message>
        <source>Total time calculation</source>
        <translation>cálculo del tiempo total</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Mangas</translation>
    </message>
    <message>
        <source>No runs excluded</source>
        <translation>Ninguna manga excluida</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>    SYNCHRONIZED         </source>
        <translation>    SINCRONIZADO         </translation>
    </message>
    <message>
        <source>  SYNCHRONIZATION TEST</source>
        <translation>  PRUEBA DE SINCRONÍA</translation>
    </message>
    <message>
        <source>Diff. full minute:</source>
        <translation>Dif. minuto exacto:</translation>
    </message>
    <message>
        <source>AVERAGE SPEED BASE</source>
        <translation>BASE VELOCIDAD MEDIA</translation>
    </message>
    <message>
        <source>L.Start-Stop</source>
        <comment>Length</comment>
        <translation>L.Sal.-Meta</translation>
    </message>
    <message>
        <source>L.Tr</source>
        <comment>Length Trial</comment>
        <translation>L.Pr</translation>
    </message>
    <message>
        <source>L.Lap</source>
        <comment>Length Lap</comment>
        <translation>L.Vta</translation>
    </message>
    <message>
        <source>L.TrF-Stop</source>
        <comment>Length Final Trial</comment>
        <translation>L.PrF-Meta</translation>
    </message>
    <message>
        <source>L.LapF-Stop</source>
        <comment>Length Final Lap</comment>
        <translation>L.VtaF-Meta</translation>
    </message>
    <message>
        <source>Nothing definited Base</source>
        <translation>Ninguna base definida</translation>
    </message>
    <message>
        <source>L.Split</source>
        <comment>Length Split</comment>
        <translation>L.Parc.</translation>
    </message>
    <message>
        <source>RADIO SPEED BASE</source>
        <translation>BASE VELOCIDAD RADIO</translation>
    </message>
    <message>
        <source>L.Start:%um %ucm</source>
        <translation>L.Salida:%um %ucm</translation>
    </message>
    <message>
        <source>L.Lap:%lum %lucm</source>
        <translation>L.Vta:%lum %lucm</translation>
    </message>
    <message>
        <source>Stop:%um %ucm</source>
        <translation>Meta:%um %ucm</translation>
    </message>
    <message>
        <source>No defined basis</source>
        <translation>Ninguna base definida</translation>
    </message>
    <message>
        <source>Special length</source>
        <translation>Longitud especial</translation>
    </message>
    <message>
        <source>L.Lap</source>
        <translation>L.Vta</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>AUTOMATIC START LIST</source>
        <translation>LISTA SALIDAS AUTOMÁT.</translation>
    </message>
    <message>
        <source>DISPLAYB. CONFIGURATION</source>
        <translation>CONFIG. MARCADORES</translation>
    </message>
    <message>
        <source>Visualization pause</source>
        <translation>Pausa de visualización</translation>
    </message>
    <message>
        <source>STOP  </source>
        <translation>META  </translation>
    </message>
    <message>
        <source>LAP   </source>
        <translation>VUELTA</translation>
    </message>
    <message>
        <source>Virtual Scoreboard</source>
        <translation>Marcador virtual</translation>
    </message>
    <message>
        <source>ADDRESS: %2u</source>
        <translation>DIRECCIÓN: %2u</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Sencilla</translation>
    </message>
    <message>
        <source>2, single score</source>
        <translation>2, una puntuación</translation>
    </message>
    <message>
        <source>2, two scores</source>
        <translation>2, dos puntuaciones</translation>
    </message>
    <message>
        <source>Consecutive Barrage</source>
        <translation>Desempate consecutivo</translation>
    </message>
    <message>
        <source>Second phase</source>
        <translation>Segunda fase</translation>
    </message>
    <message>
        <source>First phase</source>
        <translation>Primera fase</translation>
    </message>
    <message>
        <source>Point 2nd/Time 1st phase</source>
        <translation>Puntos 2ª/Tiempo 1ª fase</translation>
    </message>
    <message>
        <source>Optimal time one side</source>
        <translation>Tiempo óptimo un lado</translation>
    </message>
    <message>
        <source>Optimal time two sides</source>
        <translation>Tiempo óptimo dos lados</translation>
    </message>
    <message>
        <source>Time &amp; penalties at the begin</source>
        <translation>Tiempo y penaliz. al inicio</translation>
    </message>
    <message>
        <source>Time &amp; penalties at the end</source>
        <translation>Tiempo y penaliz. al final</translation>
    </message>
    <message>
        <source>Only penalties at the begin</source>
        <translation>Solo penaliz. al inicio</translation>
    </message>
    <message>
        <source>Only penalties at the end</source>
        <translation>Solo penaliz. al final</translation>
    </message>
    <message>
        <source>Only time at the begin</source>
        <translation>Solo tiempo al inicio</translation>
    </message>
    <message>
        <source>Only time at the end</source>
        <translation>Solo tiempo al final</translation>
    </message>
    <message>
        <source>Times of Day printout</source>
        <translation>Imprimir hora del día</translation>
    </message>
    <message>
        <source>every event</source>
        <translation>cada evento</translation>
    </message>
    <message>
        <source>Auto lines block after every event</source>
        <translation>Bloqueo auto. de líneas tras cada evento</translation>
    </message>
    <message>
        <source>Auto Research mode</source>
        <translation>Modo búsq. automática</translation>
    </message>
    <message>
        <source>next start</source>
        <translation>próxima salida</translation>
    </message>
    <message>
        <source>Auto Research arriv.</source>
        <translation>Búsq. auto. llegada</translation>
    </message>
    <message>
        <source>Auto Assign arrivals</source>
        <translation>Asign. auto. llegadas</translation>
    </message>
    <message>
        <source>Last lap Relay</source>
        <translation>Última vuelta relevo</translation>
    </message>
    <message>
        <source>&apos;LCK&apos; Keys activity</source>
        <translation>Actividad teclas &apos;LCK&apos;</translation>
    </message>
    <message>
        <source>Delete event</source>
        <translation>Borrar evento</translation>
    </message>
    <message>
        <source>Keep events</source>
        <translation>Conservar eventos</translation>
    </message>
    <message>
        <source>Print intermed.</source>
        <translation>Impr. intermedios</translation>
    </message>
    <message>
        <source>at arrival</source>
        <translation>en la llegada</translation>
    </message>
    <message>
        <source>Take previous laps:Yes</source>
        <translation>Tomar vueltas previas:Sí</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Tiempo inicial</translation>
    </message>
    <message>
        <source>Holdoff time</source>
        <translation>Tiempo de bloqueo</translation>
    </message>
    <message>
        <source>Stop chrono after arrival number</source>
        <translation>Parar crono tras llegada n.º</translation>
    </message>
    <message>
        <source>Stop Displayboard after first</source>
        <translation>Parar marcador tras el 1º</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Print only split time</source>
        <translation>Imprimir solo tiempo parcial</translation>
    </message>
    <message>
        <source>START like STOP event</source>
        <translation>START como evento STOP</translation>
    </message>
    <message>
        <source>Auto confirm after STOP</source>
        <translation>Confirm. auto. tras STOP</translation>
    </message>
    <message>
        <source>Print net times</source>
        <translation>Imprimir tiempos netos</translation>
    </message>
    <message>
        <source>at new race</source>
        <translation>en nueva carrera</translation>
    </message>
    <message>
        <source>Start Confirm Time</source>
        <translation>T.confirm. salida</translation>
    </message>
    <message>
        <source>Lap Confirm Time</source>
        <translation>T.confirm. vuelta</translation>
    </message>
    <message>
        <source>Stop Confirm Time</source>
        <translation>T.confirm. meta</translation>
    </message>
    <message>
        <source>Discard half turn</source>
        <translation>Descartar media vuelta</translation>
    </message>
    <message>
        <source>Number of events (Lap&gt;&gt;Stop)</source>
        <translation>Núm. eventos (Vuelta&gt;&gt;Meta)</translation>
    </message>
    <message>
        <source>Set auto max gap</source>
        <translation>Dif. máx. automática</translation>
    </message>
    <message>
        <source>Max gap</source>
        <translation>Diferencia máx.</translation>
    </message>
    <message>
        <source>START Setup</source>
        <translation>Config. START</translation>
    </message>
    <message>
        <source>Divided</source>
        <translation>Separada</translation>
    </message>
    <message>
        <source>Unique</source>
        <translation>Única</translation>
    </message>
    <message>
        <source>Not present</source>
        <translation>No presente</translation>
    </message>
    <message>
        <source>Max passage time [s]</source>
        <translation>Tiempo máx. de paso [s]</translation>
    </message>
    <message>
        <source>Confirm time</source>
        <translation>Tiempo de confirmación</translation>
    </message>
    <message>
        <source>Concourse</source>
        <translation>Tipo de prueba</translation>
    </message>
    <message>
        <source>Phase 2</source>
        <translation>Fase 2</translation>
    </message>
    <message>
        <source>Finish signal</source>
        <translation>Señal de llegada</translation>
    </message>
    <message>
        <source>Ph1 finish sig.</source>
        <translation>Señal lleg. F1</translation>
    </message>
    <message>
        <source>Ph2 start sig.</source>
        <translation>Señal salida F2</translation>
    </message>
    <message>
        <source>Visualize penalty on displayboard</source>
        <translation>Mostrar penaliz. en marcador</translation>
    </message>
    <message>
        <source>Delete after first phase</source>
        <translation>Eliminar tras la fase 1</translation>
    </message>
    <message>
        <source>Take point for 2nd phase</source>
        <translation>Llevar puntos a la 2ª fase</translation>
    </message>
    <message>
        <source>Take penalty for 2nd phase</source>
        <translation>Llevar penaliz. a la 2ª fase</translation>
    </message>
    <message>
        <source>Points Ranking</source>
        <translation>Clasif. puntos</translation>
    </message>
    <message>
        <source>Penalty Ranking</source>
        <translation>Clasif. penalizaciones</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Descendente</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Ascendente</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank</source>
        <translation>Igual penaliz. - igual puesto</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank (First Phase)</source>
        <translation>Igual penaliz. - igual puesto (1ª fase)</translation>
    </message>
    <message>
        <source>Start without countdown</source>
        <translation>Salida sin cuenta atrás</translation>
    </message>
    <message>
        <source>Point accuracy</source>
        <translation>Precisión puntos</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <source>Hundreds</source>
        <translation>Décimas</translation>
    </message>
    <message>
        <source>Cents</source>
        <translation>Centésimas</translation>
    </message>
    <message>
        <source>Thousandths</source>
        <translation>Milésimas</translation>
    </message>
    <message>
        <source>Take delay after countdown</source>
        <translation>Contar retraso tras cuenta atrás</translation>
    </message>
    <message>
        <source>Ranking based on</source>
        <translation>Clasificación según</translation>
    </message>
    <message>
        <source>Add previous run</source>
        <translation>Sumar manga anterior</translation>
    </message>
    <message>
        <source>Race to point</source>
        <translation>Carrera a puntos</translation>
    </message>
    <message>
        <source>Disqualified included</source>
        <translation>Descalificados incluidos</translation>
    </message>
    <message>
        <source>Table Phase 1</source>
        <translation>Baremo fase 1</translation>
    </message>
    <message>
        <source>Table Phase 2</source>
        <translation>Baremo fase 2</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Baremo</translation>
    </message>
    <message>
        <source>Pts T&gt;Tmax %s every %lld.%02lld sec.</source>
        <translation>Ptos T&gt;Tmax %s cada %lld.%02lld seg.</translation>
    </message>
    <message>
        <source>Pen. T&gt;Tmax %s every %lld.%02lld sec.</source>
        <translation>Pen. T&gt;Tmax %s cada %lld.%02lld seg.</translation>
    </message>
    <message>
        <source>Times of day Printout</source>
        <translation>Imprimir hora del día</translation>
    </message>
    <message>
        <source>Reduced Printout</source>
        <translation>Impresión reducida</translation>
    </message>
    <message>
        <source>Print gap on ranking</source>
        <translation>Imprimir diferencia en la clasificación</translation>
    </message>
    <message>
        <source>Name Printout</source>
        <translation>Impresión de nombres</translation>
    </message>
    <message>
        <source>Nation Printout</source>
        <translation>Impresión de naciones</translation>
    </message>
    <message>
        <source>Total printing</source>
        <translation>Impresión total</translation>
    </message>
    <message>
        <source>Print configuration</source>
        <translation>Imprimir configuración</translation>
    </message>
    <message>
        <source>Error in inserting last events</source>
        <translation>Error al introducir los últimos eventos</translation>
    </message>
    <message>
        <source>Error in inserting From time</source>
        <translation>Error al introducir la hora inicial</translation>
    </message>
    <message>
        <source>Error in inserting From date</source>
        <translation>Error al introducir la fecha inicial</translation>
    </message>
    <message>
        <source>Error in inserting To time</source>
        <translation>Error al introducir la hora final</translation>
    </message>
    <message>
        <source>Error in inserting To date</source>
        <translation>Error al introducir la fecha final</translation>
    </message>
    <message>
        <source>ANN</source>
        <translation>ANN</translation>
    </message>
    <message>
        <source>SKIPPED</source>
        <translation>OMITIDO</translation>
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
        <translation>Confirme los datos introducidos</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::RankingsListModelEx</name>
    <message>
        <source>Run %1</source>
        <translation>Manga %1</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Groups, run %1</source>
        <translation>Grupos, manga %1</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Error to add N.%lld</source>
        <translation>Error al añadir N.%lld</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::RawEventsListModel</name>
    <message>
        <source>No locked events</source>
        <translation>No hay eventos bloqueados</translation>
    </message>
    <message>
        <source>Handle %1 %2 events</source>
        <translation>Procesar %1 eventos %2</translation>
    </message>
    <message>
        <source>Handle Selected</source>
        <translation>Procesar selec.</translation>
    </message>
    <message>
        <source>Handle All</source>
        <translation>Procesar todos</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Eliminar todo</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Handle more than %1 events</source>
        <translation>Procesar más de %1 eventos</translation>
    </message>
    <message>
        <source>Some events acquired
Delete events?</source>
        <translation>Hay eventos adquiridos
¿Eliminar los eventos?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Gestionar</translation>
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
        <translation>**** MODO ABRIDOR ****</translation>
    </message>
    <message>
        <source>**** DISABLED !!! ****</source>
        <translation>*** DESACTIVADO !!! **</translation>
    </message>
    <message>
        <source>New Race</source>
        <translation>Nueva carrera</translation>
    </message>
    <message>
        <source>Race Recalled</source>
        <translation>Carrera recuperada</translation>
    </message>
    <message>
        <source>Import athletes</source>
        <translation>Importar atletas</translation>
    </message>
    <message>
        <source>Import groups</source>
        <translation>Importar grupos</translation>
    </message>
    <message>
        <source>Import reference times</source>
        <translation>Importar tiempos de referencia</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Sema</name>
    <message>
        <source>Repetition time is not valid
The minimum time is %1</source>
        <translation>El tiempo de repetición no es válido
El tiempo mínimo es %1</translation>
    </message>
    <message>
        <source>The date is earlier than the current date</source>
        <translation>La fecha es anterior a la fecha actual</translation>
    </message>
    <message>
        <source>Alpine ski</source>
        <translation>Esquí alpino</translation>
    </message>
    <message>
        <source>Nordic ski</source>
        <translation>Esquí nórdico</translation>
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
        <translation>Personalizada 1</translation>
    </message>
    <message>
        <source>Personal 2</source>
        <translation>Personalizada 2</translation>
    </message>
    <message>
        <source>Personal 3</source>
        <translation>Personalizada 3</translation>
    </message>
    <message>
        <source>Up hill no Countdown</source>
        <translation>Subida sin cuenta atrás</translation>
    </message>
    <message>
        <source>Up hill Countdown</source>
        <translation>Subida con cuenta atrás</translation>
    </message>
    <message>
        <source>Next start</source>
        <translation>Próxima salida</translation>
    </message>
    <message>
        <source>START</source>
        <translation>SALIDA</translation>
    </message>
    <message>
        <source>TIME </source>
        <translation>HORA </translation>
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
        <translation>Introduzca la hora de salida y el tiempo de repetición</translation>
    </message>
    <message>
        <source>The sequence has no steps</source>
        <translation>La secuencia no tiene pasos</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>SÍ</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Rep</source>
        <translation>Rep</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Seq</source>
        <translation>Sec</translation>
    </message>
    <message>
        <source>Repetition time</source>
        <translation>Tiempo de repetición</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Hora de salida</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Serial</name>
    <message>
        <source>CORVANTIS EXTENDED PROTOCOL</source>
        <translation>PROTOCOLO EXTENDIDO CORVANTIS</translation>
    </message>
    <message>
        <source>CORVANTIS STANDARD PROTOCOL</source>
        <translation>PROTOCOLO ESTÁNDAR CORVANTIS</translation>
    </message>
    <message>
        <source>DONE!</source>
        <translation>¡HECHO!</translation>
    </message>
    <message>
        <source>Download run times in progress</source>
        <translation>Descarga de tiempos de manga en curso</translation>
    </message>
    <message>
        <source>Download total times in progress</source>
        <translation>Descarga de tiempos totales en curso</translation>
    </message>
    <message>
        <source>Download lap times in progress</source>
        <translation>Descarga de tiempos de vuelta en curso</translation>
    </message>
    <message>
        <source>Download speed in progress</source>
        <translation>Descarga de velocidades en curso</translation>
    </message>
    <message>
        <source>Press ESC to quit</source>
        <translation>Pulse ESC para salir</translation>
    </message>
    <message>
        <source>N.RECORD = %1</source>
        <translation>N.REGISTRO = %1</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SerialPathFinder</name>
    <message>
        <source>UPLOAD RACE Nr.%1</source>
        <translation>CARGA CARRERA N.º%1</translation>
    </message>
    <message>
        <source>UPLOAD START LIST ERROR</source>
        <translation>ERROR CARGA LISTA DE SALIDA</translation>
    </message>
    <message>
        <source>Start lists cleared!</source>
        <translation>¡Listas de salida borradas!</translation>
    </message>
    <message>
        <source>Start list run %1 cleared!</source>
        <translation>¡Lista de salida de la manga %1 borrada!</translation>
    </message>
    <message>
        <source>START COMPETITOR LIST UPLOAD</source>
        <translation>INICIO CARGA LISTA DE COMPETIDORES</translation>
    </message>
    <message>
        <source>END COMPETITOR LIST UPLOAD</source>
        <translation>FIN CARGA LISTA DE COMPETIDORES</translation>
    </message>
    <message>
        <source>%1 ATHLETES RECEIVED</source>
        <translation>%1 ATLETAS RECIBIDOS</translation>
    </message>
    <message>
        <source>Record N.= %1</source>
        <translation>Reg.   N.= %1</translation>
    </message>
    <message>
        <source>UPLOAD GROUP ERROR</source>
        <translation>ERROR CARGA DE GRUPOS</translation>
    </message>
    <message>
        <source>Serial reception Time Out</source>
        <translation>Tiempo agotado en la recepción serie</translation>
    </message>
    <message>
        <source>Reception interrupted</source>
        <translation>Recepción interrumpida</translation>
    </message>
    <message>
        <source>Protocol error</source>
        <translation>Error de protocolo</translation>
    </message>
    <message>
        <source>START GROUP UPLOAD</source>
        <translation>INICIO CARGA DE GRUPOS</translation>
    </message>
    <message>
        <source>END GROUP UPLOAD</source>
        <translation>FIN CARGA DE GRUPOS</translation>
    </message>
    <message>
        <source>Group not valid!</source>
        <translation>¡Grupo no válido!</translation>
    </message>
    <message>
        <source>Group structure error</source>
        <translation>Error en la estructura de grupos</translation>
    </message>
    <message>
        <source>data not valid!</source>
        <translation>¡datos no válidos!</translation>
    </message>
    <message>
        <source>Group structure error </source>
        <translation>Error estruct. grupos </translation>
    </message>
    <message>
        <source>data not valid      !</source>
        <translation>datos no válidos    !</translation>
    </message>
    <message>
        <source>Group N.%1 #%2 from %3 to %4</source>
        <translation>Grupo N.%1 #%2 de %3 a %4</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Record %1 not valid</source>
        <translation>Registro %1 no válido</translation>
    </message>
    <message>
        <source>Run    N.= %1</source>
        <translation>Manga  N.= %1</translation>
    </message>
    <message>
        <source>Start = %1 Number = %2</source>
        <translation>Salida = %1 Núm. = %2</translation>
    </message>
    <message>
        <source>Start = %1  Number = %2</source>
        <translation>Salida = %1  Núm. = %2</translation>
    </message>
    <message>
        <source>START AUTOSTART LIST UPLOAD</source>
        <translation>INICIO CARGA LISTA AUTOSTART</translation>
    </message>
    <message>
        <source>START LIST UPLOAD</source>
        <translation>CARGA LISTA DE SALIDA</translation>
    </message>
    <message>
        <source>END AUTOSTART LIST UPLOAD</source>
        <translation>FIN CARGA LISTA AUTOSTART</translation>
    </message>
    <message>
        <source>END START LIST UPLOAD</source>
        <translation>FIN CARGA LISTA DE SALIDA</translation>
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
        <translation>¡Ninguna manga disponible!</translation>
    </message>
    <message>
        <source>Penalty not applied: no start</source>
        <translation>Penalización no aplicada: sin salida</translation>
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
        <translation>Descalificado</translation>
    </message>
    <message>
        <source>Abandon</source>
        <translation>Abandono</translation>
    </message>
    <message>
        <source>Elim. for T&gt;Tlim</source>
        <translation>Elim. por T&gt;TLim</translation>
    </message>
    <message>
        <source>Event START acquired
Delete event?</source>
        <translation>Evento START adquirido
¿Borrar evento?</translation>
    </message>
    <message>
        <source>Event START COUNTDOWN acquired
Delete event?</source>
        <translation>Evento START CUENTA ATRÁS adquirido
¿Borrar evento?</translation>
    </message>
    <message>
        <source> PauseT   </source>
        <translation> PauseT   </translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Gestionar</translation>
    </message>
    <message>
        <source> Interr.  </source>
        <translation> Interr.  </translation>
    </message>
    <message>
        <source>Start without countdown</source>
        <translation>Salida sin cuenta atrás</translation>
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
        <translation>Llegado</translation>
    </message>
    <message>
        <source> Interm.  </source>
        <translation> Interm.  </translation>
    </message>
    <message>
        <source>Run ended</source>
        <translation>Manga terminada</translation>
    </message>
    <message>
        <source>after phase 1</source>
        <translation>tras la fase 1</translation>
    </message>
    <message>
        <source>ATTENTION: competitor n.%u run %u already present in memory</source>
        <translation>ATENCIÓN: competidor n.%u manga %u ya en memoria</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>The competitor n.%1 run n.%2 already present in memory</source>
        <translation>El competidor n.%1 manga n.%2 ya está en memoria</translation>
    </message>
    <message>
        <source>New Run</source>
        <translation>Nueva manga</translation>
    </message>
    <message>
        <source>Delete Old</source>
        <translation>Borrar anterior</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Substitute</source>
        <translation>Sustituir</translation>
    </message>
    <message>
        <source>N.%1 is no bib number: from 1 to %2</source>
        <translation>N.%1 no es un dorsal: de 1 a %2</translation>
    </message>
    <message>
        <source>N.%u sost. with N.%u</source>
        <translation>N.%u sust. por N.%u</translation>
    </message>
    <message>
        <source>No locked events</source>
        <translation>No hay eventos bloqueados</translation>
    </message>
    <message>
        <source>Clear run</source>
        <translation>Borrar recorrido</translation>
    </message>
    <message>
        <source>Delete event</source>
        <translation>Borrar evento</translation>
    </message>
    <message>
        <source>Lap = Start Countdown</source>
        <translation>Lap = Iniciar cuenta atrás</translation>
    </message>
    <message>
        <source>Wait for start</source>
        <translation>Esperando la salida</translation>
    </message>
    <message>
        <source>Pause Ph1/2</source>
        <translation>Pausa F1/2</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Cuenta atrás</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>En curso</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Final result</source>
        <translation>Resultado final</translation>
    </message>
    <message>
        <source> Ph. 2:</source>
        <translation> F. 2:</translation>
    </message>
    <message>
        <source>Started run %2u:%5u</source>
        <translation>Recorrido iniciado %2u:%5u</translation>
    </message>
    <message>
        <source> Run T. 1 </source>
        <translation> T.Rec. 1 </translation>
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
        <translation> Puntos 1 </translation>
    </message>
    <message>
        <source> Penal. 1 </source>
        <translation> Penal. 1 </translation>
    </message>
    <message>
        <source> Run T.   </source>
        <translation> T.Rec.   </translation>
    </message>
    <message>
        <source> Run T. 2 </source>
        <translation> T.Rec. 2 </translation>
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
        <translation> Puntos 2 </translation>
    </message>
    <message>
        <source> Penal. 2 </source>
        <translation> Penal. 2 </translation>
    </message>
    <message>
        <source> Total    </source>
        <translation> Total    </translation>
    </message>
    <message>
        <source> End Ph.1 </source>
        <translation> Fin F.1  </translation>
    </message>
    <message>
        <source>**Refuse**</source>
        <translation>**Rehúse**</translation>
    </message>
    <message>
        <source>**RUN CLEARED**</source>
        <translation>*MANGA BORRADA*</translation>
    </message>
    <message>
        <source>Select operation</source>
        <translation>Seleccione la operación</translation>
    </message>
    <message>
        <source>  ABANDON</source>
        <translation>  RETIRO</translation>
    </message>
    <message>
        <source>  DELETED</source>
        <translation>  BORRADO</translation>
    </message>
    <message>
        <source>Annul event</source>
        <translation>Anular evento</translation>
    </message>
    <message>
        <source>Annul START</source>
        <translation>Anular START</translation>
    </message>
    <message>
        <source>START Ph2 deleted</source>
        <translation>START F2 borrado</translation>
    </message>
    <message>
        <source>START deleted</source>
        <translation>START borrado</translation>
    </message>
    <message>
        <source>Countdown deleted</source>
        <translation>Cuenta atrás borrada</translation>
    </message>
    <message>
        <source>STOP Ph1 deleted</source>
        <translation>STOP F1 borrado</translation>
    </message>
    <message>
        <source>STOP deleted</source>
        <translation>STOP borrado</translation>
    </message>
    <message>
        <source>Event deleted</source>
        <translation>Evento borrado</translation>
    </message>
    <message>
        <source>Correction Phase1!</source>
        <translation>¡Corrección fase1!</translation>
    </message>
    <message>
        <source>Insert the time</source>
        <translation>Introducir el tiempo</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SimpleStopwatchThread</name>
    <message>
        <source>No trial available!</source>
        <translation>¡No hay intento disponible!</translation>
    </message>
    <message>
        <source>Event START acquired
Delete event?</source>
        <translation>Evento SALIDA adquirido
¿Borrar evento?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Gestionar</translation>
    </message>
    <message>
        <source>Go to the new race?</source>
        <translation>¿Pasar a la nueva carrera?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>No race available!</source>
        <translation>¡No hay carrera disponible!</translation>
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
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Set next heat</source>
        <translation>Fijar siguiente serie</translation>
    </message>
    <message>
        <source>Set next number</source>
        <translation>Fijar siguiente número</translation>
    </message>
    <message>
        <source>ATTENTION: competitor n.%u run %u already started</source>
        <translation>ATENCIÓN: competidor n.%u manga %u ya salido</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Preset Time</source>
        <translation>Tiempo preestablecido</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Hora de salida</translation>
    </message>
    <message>
        <source>Unlock from T.of Day</source>
        <translation>Liberar de hora del día</translation>
    </message>
    <message>
        <source>Lock on T.of Day</source>
        <translation>Fijar a hora del día</translation>
    </message>
    <message>
        <source>Please select the mode</source>
        <translation>Seleccione el modo</translation>
    </message>
    <message>
        <source>The time is not valid</source>
        <translation>El tiempo no es válido</translation>
    </message>
    <message>
        <source>Insert the time</source>
        <translation>Introducir el tiempo</translation>
    </message>
    <message>
        <source>ATTENTION: competitor n.%u run %u already present in memory</source>
        <translation>ATENCIÓN: competidor n.%u manga %u ya en memoria</translation>
    </message>
    <message>
        <source>Insert start time</source>
        <translation>Introducir hora de salida</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Insert start date</source>
        <translation>Introducir fecha de salida</translation>
    </message>
    <message>
        <source>The date is not valid</source>
        <translation>La fecha no es válida</translation>
    </message>
    <message>
        <source># %u deleted</source>
        <translation># %u borrado</translation>
    </message>
    <message>
        <source>ATTENTION: STOP already present in memory. Delete STOP</source>
        <translation>ATENCIÓN: STOP ya en memoria. Borrar STOP</translation>
    </message>
    <message>
        <source>ATTENTION: change LAP to STOP</source>
        <translation>ATENCIÓN: cambiar VUELTA a STOP</translation>
    </message>
    <message>
        <source>N %-5.1u </source>
        <comment>Number</comment>
        <translation>N %-5.1u </translation>
    </message>
    <message>
        <source>Set new trial</source>
        <translation>Nuevo intento</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SingleStartWorker</name>
    <message>
        <source>Substitute N.%1 with N.</source>
        <translation type="vanished">Sustituir N.%1 por N.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="vanished">Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="vanished">Cancelar</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>Anular evento</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>%1 exists!</source>
        <translation>¡%1 ya existe!</translation>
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
        <translation>Abridor</translation>
    </message>
    <message>
        <source>Forerunner OFF</source>
        <translation>Abridor OFF</translation>
    </message>
    <message>
        <source>Forerunner ON</source>
        <translation>Abridor ON</translation>
    </message>
    <message>
        <source>Set no category</source>
        <translation>Sin categoría</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Insert category</source>
        <translation>Introducir categoría</translation>
    </message>
    <message>
        <source>The first of a group should start in any case</source>
        <translation>El primero de un grupo debe salir en cualquier caso</translation>
    </message>
    <message>
        <source>This athlete is already running</source>
        <translation>Este atleta ya está en carrera</translation>
    </message>
    <message>
        <source>Can&apos;t edit DNS event</source>
        <translation>No se puede editar un evento DNS</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::StartingListsListModelEx</name>
    <message>
        <source>The increment must be at least 1</source>
        <translation>El incremento debe ser al menos 1</translation>
    </message>
    <message>
        <source>Error to add N.%lld</source>
        <translation>Error al añadir N.%lld</translation>
    </message>
    <message>
        <source>Error to update N.%lld</source>
        <translation>Error al actualizar N.%lld</translation>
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
        <translation>No se puede editar un evento DNS</translation>
    </message>
    <message>
        <source>Can&apos;t edit DNF event</source>
        <translation>No se puede editar un evento DNF</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SwimmingThread</name>
    <message>
        <source>Double Start!!</source>
        <translation>¡¡Doble salida!!</translation>
    </message>
    <message>
        <source>Lane not started</source>
        <translation>Calle no iniciada</translation>
    </message>
    <message>
        <source>Insert the lane number</source>
        <translation>Introduzca el número de calle</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>FALSE START LANE %u</source>
        <translation>SALIDA NULA CALLE %u</translation>
    </message>
    <message>
        <source>ADVANCE  </source>
        <translation>ADELANTO </translation>
    </message>
    <message>
        <source>DELAY    </source>
        <translation>RETRASO  </translation>
    </message>
    <message>
        <source> Rank      </source>
        <translation> Pos.      </translation>
    </message>
    <message>
        <source> |  Lane   </source>
        <translation> |  Calle  </translation>
    </message>
    <message>
        <source> |  |  Lap   Time </source>
        <translation> |  |  Vta.  Tpo. </translation>
    </message>
    <message>
        <source> |  |  |     |     Num</source>
        <translation> |  |  |     |     Núm</translation>
    </message>
    <message>
        <source> |  |  |     |     Race</source>
        <translation> |  |  |     |     Ser.</translation>
    </message>
    <message>
        <source>Heat not terminated</source>
        <translation>Serie no terminada</translation>
    </message>
    <message>
        <source>Can&apos;t set a new race, because this is not started!</source>
        <translation>¡No se puede iniciar una nueva carrera porque esta no ha empezado!</translation>
    </message>
    <message>
        <source>Attention: Race memory full. Delete last run</source>
        <translation>Atención: memoria de carrera llena. Borrar la última serie</translation>
    </message>
    <message>
        <source>WARNING: input new heat</source>
        <translation>ATENCIÓN: introduzca nueva serie</translation>
    </message>
    <message>
        <source>Unable to set everyone as absent!</source>
        <translation>¡No se puede marcar a todos como ausentes!</translation>
    </message>
    <message>
        <source>Set absent lane %u</source>
        <translation>Marcar ausente calle %u</translation>
    </message>
    <message>
        <source>Set present lane %u</source>
        <translation>Marcar presente calle %u</translation>
    </message>
    <message>
        <source>Abandon lane %u</source>
        <translation>Abandono calle %u</translation>
    </message>
    <message>
        <source>Re-qualify lane %u</source>
        <translation>Recalificar calle %u</translation>
    </message>
    <message>
        <source>Disqualify lane %u</source>
        <translation>Descalificar calle %u</translation>
    </message>
    <message>
        <source>Event not found!</source>
        <translation>¡No encontrado!</translation>
    </message>
    <message>
        <source>Event deleted!</source>
        <translation>¡Evt. borrado!</translation>
    </message>
    <message>
        <source>Annul start</source>
        <translation>Anular sal.</translation>
    </message>
    <message>
        <source>Lane is already arrived</source>
        <translation>Calle ya en meta</translation>
    </message>
    <message>
        <source>Lane is not started</source>
        <translation>Calle sin salida</translation>
    </message>
    <message>
        <source>Lap to insert (last found %1)</source>
        <translation>Vuelta a introducir (últ. %1)</translation>
    </message>
    <message>
        <source>New Time</source>
        <translation>Nuevo T.</translation>
    </message>
    <message>
        <source>Manual time of day not present in memory</source>
        <translation>Hora manual no presente en memoria</translation>
    </message>
    <message>
        <source>Manual time can&apos;t be assigned</source>
        <translation>No se puede asignar t. manual</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Meta</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Vta</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Pru.</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Ser.</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fec.</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Est.</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Distance[m]</source>
        <translation>Dist. [m]</translation>
    </message>
    <message>
        <source>Rearm</source>
        <translation>Rearm</translation>
    </message>
    <message>
        <source>BkA</source>
        <comment>Backup Automatic</comment>
        <translation>RsA</translation>
    </message>
    <message>
        <source>Aut</source>
        <comment>Automatic</comment>
        <translation>Aut</translation>
    </message>
    <message>
        <source>Key</source>
        <comment>Keyboard</comment>
        <translation>Tec</translation>
    </message>
    <message>
        <source>Skp</source>
        <comment>Skipped</comment>
        <translation>Omt</translation>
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
        <translation>Rsp</translation>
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
        <translation>Clasif. oficial</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source> Unofficial - Backup</source>
        <translation> Oficioso - Respaldo</translation>
    </message>
    <message>
        <source>Arrival</source>
        <translation>Llegada</translation>
    </message>
    <message>
        <source>DISQUALIFIED</source>
        <translation>DESCALIFIC.</translation>
    </message>
    <message>
        <source>ABANDON</source>
        <translation>RETIRO</translation>
    </message>
    <message>
        <source>Lanes n.:</source>
        <translation>Calles:</translation>
    </message>
    <message>
        <source>Passage n. %2u (%4u)</source>
        <translation>Paso n. %2u (%4u)</translation>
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
        <translation>La calibración no está permitida en modo emulador</translation>
    </message>
    <message>
        <source>Error deactivating battery calibration</source>
        <translation>Error al desactivar la calibración de la batería</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::TavicorDevice</name>
    <message>
        <source>Error sending data to Tavicor</source>
        <translation>Error al enviar datos a Tavicor</translation>
    </message>
    <message>
        <source>Error to get wifi enabled</source>
        <translation>Error al obtener el estado de WiFi</translation>
    </message>
    <message>
        <source>Error to get Version number</source>
        <translation>Error al obtener el número de versión</translation>
    </message>
    <message>
        <source>Error to get Serial number</source>
        <translation>Error al obtener el número de serie</translation>
    </message>
    <message>
        <source>Error to get GPS IsEnabled</source>
        <translation>Error al obtener si el GPS está activado</translation>
    </message>
    <message>
        <source>Error to get GPS Synch Mode</source>
        <translation>Error al obtener el modo de sincronización GPS</translation>
    </message>
    <message>
        <source>Error to get GPS Time Zone Shift</source>
        <translation>Error al obtener el desfase de zona horaria GPS</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Marcador</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Cuenta atrás</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>En marcha</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Detenido</translation>
    </message>
    <message>
        <source>Synch</source>
        <translation>Sincronizado</translation>
    </message>
    <message>
        <source>No Synch</source>
        <translation>No sincronizado</translation>
    </message>
    <message>
        <source>Valid</source>
        <translation>Válido</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>No válido</translation>
    </message>
    <message>
        <source>Waiting for GPS signal</source>
        <translation>Esperando señal GPS</translation>
    </message>
    <message>
        <source>Synchronized</source>
        <translation>Sincronizado</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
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
        <translation>El atleta no ha salido</translation>
    </message>
    <message>
        <source>Missed gate already inserted for N.%1</source>
        <translation>Puerta fallada ya introducida para N.%1</translation>
    </message>
    <message>
        <source>Declare %1 missed gate</source>
        <translation>Declarar puerta fallada a %1</translation>
    </message>
    <message>
        <source>The declaration could not be stored</source>
        <translation>No se pudo guardar la declaración</translation>
    </message>
    <message>
        <source>The info text could not be stored</source>
        <translation>No se pudo guardar el texto informativo</translation>
    </message>
    <message>
        <source>The time of this arrival cannot be changed</source>
        <translation>El tiempo de esta llegada no se puede cambiar</translation>
    </message>
    <message>
        <source>The time entered does not lie after the start</source>
        <translation>El tiempo introducido no es posterior a la salida</translation>
    </message>
    <message>
        <source>The time could not be stored</source>
        <translation>No se pudo guardar el tiempo</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::TrainingWorker</name>
    <message>
        <source>No race available!</source>
        <translation>¡Ninguna manga disponible!</translation>
    </message>
    <message>
        <source>Athlete is running</source>
        <translation>El atleta está en carrera</translation>
    </message>
    <message>
        <source>Declare %1 DNS</source>
        <translation>Declarar %1 DNS</translation>
    </message>
    <message>
        <source>The declaration could not be stored</source>
        <translation>No se pudo guardar la declaración</translation>
    </message>
    <message>
        <source>Athlete is not started</source>
        <translation>El atleta no ha salido</translation>
    </message>
    <message>
        <source>Athlete is not arrived</source>
        <translation>El atleta no ha llegado</translation>
    </message>
    <message>
        <source>Declare %1 DSQ</source>
        <translation>Declarar %1 DSQ</translation>
    </message>
    <message>
        <source>The passage could not be annulled</source>
        <translation>No se pudo anular el paso</translation>
    </message>
    <message>
        <source>Athletes still running!</source>
        <translation>¡Atletas aún en carrera!</translation>
    </message>
    <message>
        <source>ATTENTION: competitor n.%u run %u already started</source>
        <translation>ATENCIÓN: competidor n.%u manga %u ya salió</translation>
    </message>
    <message>
        <source>The arrival could not be moved</source>
        <translation>No se pudo mover la llegada</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Utils</name>
    <message>
        <source>Number %u not assigned  !</source>
        <translation>¡Dorsal %u no asignado!</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>Abridor</translation>
    </message>
    <message>
        <source>Single Starts</source>
        <translation>Salidas individuales</translation>
    </message>
    <message>
        <source>Group Starts</source>
        <translation>Salidas en grupo</translation>
    </message>
    <message>
        <source>PC-Online</source>
        <translation>PC-Online</translation>
    </message>
    <message>
        <source>Simple Stopwatch</source>
        <translation>Cronómetro simple</translation>
    </message>
    <message>
        <source>Show Jumping</source>
        <translation>Salto ecuestre</translation>
    </message>
    <message>
        <source>Parallel Slalom</source>
        <translation>Slalom paralelo</translation>
    </message>
    <message>
        <source>Dual Timer</source>
        <translation>Cronómetro doble</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation>Natación</translation>
    </message>
    <message>
        <source>Training Light</source>
        <translation>Luz de entrenamiento</translation>
    </message>
    <message>
        <source>Vintage Cars</source>
        <translation>Coches clásicos</translation>
    </message>
    <message>
        <source>Vintage Cars Training</source>
        <translation>Entrenamiento de coches clásicos</translation>
    </message>
    <message>
        <source>Stopwatch</source>
        <translation>Cronómetro</translation>
    </message>
    <message>
        <source>START</source>
        <translation>SALIDA</translation>
    </message>
    <message>
        <source>SPD</source>
        <comment>StartPad</comment>
        <translation>SPD</translation>
    </message>
    <message>
        <source>MISS G</source>
        <translation>PTA F</translation>
    </message>
    <message>
        <source>COUNTD</source>
        <comment>Countdown</comment>
        <translation>CUENTA</translation>
    </message>
    <message>
        <source>MANUAL</source>
        <translation>MANUAL</translation>
    </message>
    <message>
        <source>LAP G</source>
        <translation>VTA G</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>META</translation>
    </message>
    <message>
        <source>STA</source>
        <comment>START, max 3 letters</comment>
        <translation>SAL</translation>
    </message>
    <message>
        <source>MIG</source>
        <comment>Missed gate, max 3 letters</comment>
        <translation>PF</translation>
    </message>
    <message>
        <source>CND</source>
        <comment>Countdown</comment>
        <translation>CTA</translation>
    </message>
    <message>
        <source>MAN</source>
        <comment>MANUAL, max 3 letters</comment>
        <translation>MAN</translation>
    </message>
    <message>
        <source>L G</source>
        <comment>LAP GENERIC, max 3 letters</comment>
        <translation>V G</translation>
    </message>
    <message>
        <source>STO</source>
        <comment>START, max 3 letters</comment>
        <translation>MET</translation>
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
        <translation>V</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Tube</source>
        <translation>Tubo</translation>
    </message>
    <message>
        <source>Alpine Ski</source>
        <translation>Esquí alpino</translation>
    </message>
    <message>
        <source>Cycling</source>
        <translation>Ciclismo</translation>
    </message>
    <message>
        <source>Endurance</source>
        <translation>Resistencia</translation>
    </message>
    <message>
        <source>Nordic Ski</source>
        <translation>Esquí nórdico</translation>
    </message>
    <message>
        <source>Gundersen</source>
        <translation>Gundersen</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>Relevos</translation>
    </message>
    <message>
        <source>Training</source>
        <translation>Entrenamiento</translation>
    </message>
    <message>
        <source>Generic</source>
        <translation>Genérico</translation>
    </message>
    <message>
        <source>Marathon</source>
        <translation>Maratón</translation>
    </message>
    <message>
        <source>Athletics</source>
        <translation>Atletismo</translation>
    </message>
    <message>
        <source>Athletics with Bib Numbers</source>
        <translation>Atletismo con dorsales</translation>
    </message>
    <message>
        <source>Carving</source>
        <translation>Carving</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Cuenta atrás</translation>
    </message>
    <message>
        <source>Motorsport</source>
        <translation>Automovilismo</translation>
    </message>
    <message>
        <source>Playtime</source>
        <translation>Tiempo de juego</translation>
    </message>
    <message>
        <source>Hippodromes</source>
        <translation>Hipódromos</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>With bib numbers</source>
        <translation>Con dorsales</translation>
    </message>
    <message>
        <source>Vintage cars</source>
        <translation>Coches clásicos</translation>
    </message>
    <message>
        <source>Multi lines</source>
        <translation>Varias líneas</translation>
    </message>
    <message>
        <source>Single line</source>
        <translation>Una línea</translation>
    </message>
    <message>
        <source>Starts</source>
        <translation>Salidas</translation>
    </message>
    <message>
        <source>Automatic 1 side</source>
        <translation>Automático 1 lado</translation>
    </message>
    <message>
        <source>Automatic 2 sides</source>
        <translation>Automático 2 lados</translation>
    </message>
    <message>
        <source>Automatic 2 sides + Start</source>
        <translation>Automático 2 lados + Salida</translation>
    </message>
    <message>
        <source>3 Manual 1 side</source>
        <translation>3 manuales 1 lado</translation>
    </message>
    <message>
        <source>3 Manual 2 sides</source>
        <translation>3 manuales 2 lados</translation>
    </message>
    <message>
        <source>Rowing</source>
        <translation>Remo</translation>
    </message>
    <message>
        <source>Rowing no numbers</source>
        <translation>Remo sin números</translation>
    </message>
    <message>
        <source>Climbing</source>
        <translation>Escalada</translation>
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
        <translation>Patinaje</translation>
    </message>
    <message>
        <source>Skating Quad</source>
        <translation>Patinaje quad</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Carrera</translation>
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
        <translation>Manga</translation>
    </message>
    <message>
        <source>Avg dev.</source>
        <comment>Average deviation</comment>
        <translation>Desv. media</translation>
    </message>
    <message>
        <source>Sum dev.</source>
        <comment>Sum deviation</comment>
        <translation>Suma desv.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Avg Speed</source>
        <translation>Vel. media</translation>
    </message>
    <message>
        <source>Ref. Time</source>
        <translation>T. ref.</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>Penalties</source>
        <translation>Penalizaciones</translation>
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
        <translation>Servidor NTP activado</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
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
        <translation>Ajustes de idioma</translation>
    </message>
</context>
<context>
    <name>LogicComboBox</name>
    <message>
        <source>Start</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Vuelta</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Meta</translation>
    </message>
</context>
<context>
    <name>MainMenuModel</name>
    <message>
        <source>SELECT RACE TYPE</source>
        <translation>SELECCIONE EL TIPO DE CARRERA</translation>
    </message>
    <message>
        <source>New Race</source>
        <translation>Nueva carrera</translation>
    </message>
    <message>
        <source>Error to load config file</source>
        <translation>Error al cargar el archivo de configuración</translation>
    </message>
    <message>
        <source>Error to load configuration from config file</source>
        <translation>Error al cargar la configuración desde el archivo de configuración</translation>
    </message>
    <message>
        <source>INSERT THE RACE DATA</source>
        <translation>INTRODUZCA LOS DATOS DE LA CARRERA</translation>
    </message>
    <message>
        <source>Recall Races</source>
        <translation>Recuperar carreras</translation>
    </message>
    <message>
        <source>Race list</source>
        <translation>Lista de carreras</translation>
    </message>
</context>
<context>
    <name>MemoShowJumping</name>
    <message>
        <source>Insert the new value</source>
        <translation>Introduzca el nuevo valor</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>R</source>
        <extracomment>Run</extracomment>
        <translation>M</translation>
    </message>
    <message>
        <source>T &gt; Max Time</source>
        <translation>T &gt; Tiempo máx.</translation>
    </message>
    <message>
        <source>T &gt; Limit Time</source>
        <translation>T &gt; Tiempo límite</translation>
    </message>
    <message>
        <source>Max T.</source>
        <translation>T. máx.</translation>
    </message>
    <message>
        <source>Time Ph.1</source>
        <translation>Tiempo F.1</translation>
    </message>
    <message>
        <source>T. Limit</source>
        <translation>T. límite</translation>
    </message>
    <message>
        <source>Penalty Ph.1</source>
        <translation>Penaliz. F.1</translation>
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
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Set Penalty</source>
        <translation>Fijar penalización</translation>
    </message>
    <message>
        <source>Set Time Correction</source>
        <translation>Fijar corrección de tiempo</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>Bib Number</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
</context>
<context>
    <name>MemoSimpleStopwatch</name>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Exportar Excel</translation>
    </message>
    <message>
        <source>Duplicate Event</source>
        <translation>Duplicar evento</translation>
    </message>
    <message>
        <source>Modify Start</source>
        <translation>Modificar salida</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Carrera</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Intento</translation>
    </message>
    <message>
        <source>START TIME: </source>
        <translation>H. SALIDA: </translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
</context>
<context>
    <name>MenuComputerCommunicationModel</name>
    <message>
        <source>Download offline data to PC</source>
        <translation>Descargar datos offline al PC</translation>
    </message>
    <message>
        <source>Upload data from PC</source>
        <translation>Cargar datos desde el PC</translation>
    </message>
</context>
<context>
    <name>MenuComputerCommunicationSettingModel</name>
    <message>
        <source>OnLine data output setup</source>
        <translation>Configuración de salida de datos online</translation>
    </message>
    <message>
        <source>Devices setup</source>
        <translation>Configuración de dispositivos</translation>
    </message>
    <message>
        <source>Protocol Type</source>
        <translation>Tipo de protocolo</translation>
    </message>
</context>
<context>
    <name>MenuDisplayboardSettingsModel</name>
    <message>
        <source>Displayboards List</source>
        <translation>Lista de marcadores</translation>
    </message>
    <message>
        <source>Displayboards Settings</source>
        <translation>Ajustes de marcadores</translation>
    </message>
    <message>
        <source>Autoconfig LED Displayboards</source>
        <translation>Autoconfiguración de marcadores LED</translation>
    </message>
</context>
<context>
    <name>MenuDownloadDataModel</name>
    <message>
        <source>OffLine data Transmission</source>
        <translation>Transmisión de datos offline</translation>
    </message>
    <message>
        <source>OnLine data output setup</source>
        <translation>Configuración de salida de datos online</translation>
    </message>
    <message>
        <source>Devices setup</source>
        <translation>Configuración de dispositivos</translation>
    </message>
</context>
<context>
    <name>MenuDualTimerModel</name>
    <message>
        <source>Timing</source>
        <translation>Cronometraje</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Clasificaciones</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>Atletas</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>Impresiones</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Listas de salida</translation>
    </message>
    <message>
        <source>Disqualified/DNS/DNF</source>
        <translation>Descalificado/DNS/DNF</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>Comunicación con PC</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Calculadora</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>SELECT CONFIGURATION</source>
        <translation>SELECCIONAR CONFIGURACIÓN</translation>
    </message>
</context>
<context>
    <name>MenuFastSettingsModel</name>
    <message>
        <source>Shutdown</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Disable touch</source>
        <translation>Desactivar táctil</translation>
    </message>
    <message>
        <source>Enable touch</source>
        <translation>Activar táctil</translation>
    </message>
    <message>
        <source>Touch</source>
        <translation>Táctil</translation>
    </message>
    <message>
        <source>Touchscreen test</source>
        <translation>Prueba de pantalla táctil</translation>
    </message>
    <message>
        <source>Touchscreen Test</source>
        <translation>Prueba de pantalla táctil</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>Ajustes de idioma</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>Printer enabled</source>
        <translation>Impresora activada</translation>
    </message>
    <message>
        <source>Print line feed</source>
        <translation>Imprimir avance de línea</translation>
    </message>
</context>
<context>
    <name>MenuImportExportModel</name>
    <message>
        <source>Import Configuration</source>
        <translation>Importar configuración</translation>
    </message>
</context>
<context>
    <name>MenuLinesSettingsModel</name>
    <message>
        <source>Channels Assignment</source>
        <translation>Asignación de canales</translation>
    </message>
    <message>
        <source>Lines holdoff times</source>
        <translation>Tiempos de bloqueo de las líneas</translation>
    </message>
    <message>
        <source>Lines exclusion configuration</source>
        <translation>Configuración de exclusión de líneas</translation>
    </message>
    <message>
        <source>Lines N/O N/C configuration</source>
        <translation>Configuración N/A N/C de las líneas</translation>
    </message>
    <message>
        <source>Noise filter principal lines</source>
        <translation>Filtro de ruido de las líneas principales</translation>
    </message>
</context>
<context>
    <name>MenuOscillatorCalibrationModel</name>
    <message>
        <source>Test Timing Base Calibration</source>
        <translation>Probar calibración de la base de tiempo</translation>
    </message>
    <message>
        <source>Execute Timing Base Calibration</source>
        <translation>Ejecutar calibración de la base de tiempo</translation>
    </message>
</context>
<context>
    <name>MenuOtherPrintoutsModel</name>
    <message>
        <source>Times of day</source>
        <translation>Horas del día</translation>
    </message>
    <message>
        <source>Not arrived</source>
        <translation>No llegados</translation>
    </message>
    <message>
        <source>Not started</source>
        <translation>No salidos</translation>
    </message>
    <message>
        <source>Disqualified</source>
        <translation>Descalificados</translation>
    </message>
</context>
<context>
    <name>MenuPage</name>
    <message>
        <source>Displayboard</source>
        <translation>Marcador</translation>
    </message>
    <message>
        <source>Synchronization</source>
        <translation>Sincronización</translation>
    </message>
    <message>
        <source>Test Hardware</source>
        <translation>Prueba de hardware</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Spreadsheet import and export are not available yet</source>
        <translation>La importación y exportación de hojas de cálculo aún no están disponibles</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Exportar Excel</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Archivo Excel exportado</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Error al exportar el archivo Excel</translation>
    </message>
</context>
<context>
    <name>MenuPageForm.ui</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
</context>
<context>
    <name>MenuPageSettingsShowJumpingForm.ui</name>
    <message>
        <source>Print Configuration</source>
        <translation>Imprimir configuración</translation>
    </message>
    <message>
        <source>Send Configuration</source>
        <translation>Enviar configuración</translation>
    </message>
</context>
<context>
    <name>MenuParallelSlalomModel</name>
    <message>
        <source>Athletes</source>
        <translation>Atletas</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Listas de salida</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Cronometraje</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Clasificaciones</translation>
    </message>
</context>
<context>
    <name>MenuPcOnlineModel</name>
    <message>
        <source>Timing</source>
        <translation>Cronometraje</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>Impresiones</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>Comunicación con PC</translation>
    </message>
    <message>
        <source>Reference Data</source>
        <translation>Datos de referencia</translation>
    </message>
</context>
<context>
    <name>MenuPhysicalLogicalChannelAssignmentModel</name>
    <message>
        <source>Main lines and Keys assignment</source>
        <translation>Asignación de líneas principales y teclas</translation>
    </message>
    <message>
        <source>Radio Channel Assignment</source>
        <translation>Asignación de canales de radio</translation>
    </message>
    <message>
        <source>QuelLin Channel Assignment</source>
        <translation>Asignación de canales QuelLin</translation>
    </message>
    <message>
        <source>QuelLin Radio Channel Assignment</source>
        <translation>Asignación de canales de radio QuelLin</translation>
    </message>
</context>
<context>
    <name>MenuPresetDisplayboardsSwimmingModel</name>
    <message>
        <source>4 Pannero (lane)</source>
        <translation>4 Pannero (calle)</translation>
    </message>
    <message>
        <source>4 Pannero (rank)</source>
        <translation>4 Pannero (clasificación)</translation>
    </message>
    <message>
        <source>2 Pannero (lane)</source>
        <translation>2 Pannero (calle)</translation>
    </message>
    <message>
        <source>2 Pannero (rank)</source>
        <translation>2 Pannero (clasificación)</translation>
    </message>
    <message>
        <source>1 Pannero (lane)</source>
        <translation>1 Pannero (calle)</translation>
    </message>
    <message>
        <source>1 Pannero (rank)</source>
        <translation>1 Pannero (clasificación)</translation>
    </message>
    <message>
        <source>2 OrvimLED small (lane)</source>
        <translation>2 OrvimLED pequeño (calle)</translation>
    </message>
    <message>
        <source>2 OrvimLED small (rank)</source>
        <translation>2 OrvimLED pequeño (clasificación)</translation>
    </message>
    <message>
        <source>2 OrvimLED medium (lane)</source>
        <translation>2 OrvimLED mediano (calle)</translation>
    </message>
    <message>
        <source>2 OrvimLED medium (rank)</source>
        <translation>2 OrvimLED mediano (clasificación)</translation>
    </message>
    <message>
        <source>1 OrvimLED each lane (lane)</source>
        <translation>1 OrvimLED cada calle (calle)</translation>
    </message>
    <message>
        <source>1 OrvimLED each lane (rank)</source>
        <translation>1 OrvimLED cada calle (clasificación)</translation>
    </message>
    <message>
        <source>1 OrvimLED small (lane)</source>
        <translation>1 OrvimLED pequeño (calle)</translation>
    </message>
    <message>
        <source>1 OrvimLED small (rank)</source>
        <translation>1 OrvimLED pequeño (clasificación)</translation>
    </message>
    <message>
        <source>1 OrvimLED medium (lane)</source>
        <translation>1 OrvimLED mediano (calle)</translation>
    </message>
    <message>
        <source>1 OrvimLED medium (rank)</source>
        <translation>1 OrvimLED mediano (clasificación)</translation>
    </message>
    <message>
        <source>2 Orvim small (lane)</source>
        <translation>2 Orvim pequeño (calle)</translation>
    </message>
    <message>
        <source>2 Orvim small (rank)</source>
        <translation>2 Orvim pequeño (clasificación)</translation>
    </message>
    <message>
        <source>2 Orvim medium (lane)</source>
        <translation>2 Orvim mediano (calle)</translation>
    </message>
    <message>
        <source>2 Orvim medium (rank)</source>
        <translation>2 Orvim mediano (clasificación)</translation>
    </message>
    <message>
        <source>1 Orvim each lane (lane)</source>
        <translation>1 Orvim cada calle (calle)</translation>
    </message>
    <message>
        <source>1 Orvim each lane (rank)</source>
        <translation>1 Orvim cada calle (clasificación)</translation>
    </message>
    <message>
        <source>1 Orvim small (lane)</source>
        <translation>1 Orvim pequeño (calle)</translation>
    </message>
    <message>
        <source>1 Orvim small (rank)</source>
        <translation>1 Orvim pequeño (clasificación)</translation>
    </message>
    <message>
        <source>1 Orvim medium (lane)</source>
        <translation>1 Orvim mediano (calle)</translation>
    </message>
    <message>
        <source>1 Orvim medium (rank)</source>
        <translation>1 Orvim mediano (clasificación)</translation>
    </message>
    <message>
        <source>Alge (rank)</source>
        <translation>Alge (rank)</translation>
    </message>
    <message>
        <source>2 OrvimLED medium (rank fixed)</source>
        <translation>2 OrvimLED mediano (clasificación fija)</translation>
    </message>
    <message>
        <source>2 OrvimLED small (rank fixed)</source>
        <translation>2 OrvimLED pequeño (clasificación fija)</translation>
    </message>
    <message>
        <source>1 OrvimLED medium (rank fixed)</source>
        <translation>1 OrvimLED mediano (clasificación fija)</translation>
    </message>
    <message>
        <source>1 OrvimLED small (rank fixed)</source>
        <translation>1 OrvimLED pequeño (clasificación fija)</translation>
    </message>
</context>
<context>
    <name>MenuPrintoutsModel</name>
    <message>
        <source>Other Printout</source>
        <translation>Otras impresiones</translation>
    </message>
    <message>
        <source>Printer Settings</source>
        <translation>Ajustes de impresora</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>Error al introducir la manga</translation>
    </message>
    <message>
        <source>Insert the run</source>
        <translation>Introduzca la manga</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Insert the group number</source>
        <translation>Introduzca el número de grupo</translation>
    </message>
    <message>
        <source>(0 = All, 999 = By group)</source>
        <translation>(0 = Todos, 999 = Por grupo)</translation>
    </message>
    <message>
        <source>Error in inserting group</source>
        <translation>Error al introducir el grupo</translation>
    </message>
    <message>
        <source>Race statistics</source>
        <translation>Estadísticas de la carrera</translation>
    </message>
    <message>
        <source>FIS Report</source>
        <translation>Informe FIS</translation>
    </message>
</context>
<context>
    <name>MenuQivProSettingsModel</name>
    <message>
        <source>Software Configuration</source>
        <translation>Configuración de software</translation>
    </message>
    <message>
        <source>Hardware Configuration</source>
        <translation>Configuración de hardware</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>Ajustes de idioma</translation>
    </message>
    <message>
        <source>Runs selection for Total Time</source>
        <translation>Selección de mangas para el tiempo total</translation>
    </message>
    <message>
        <source>System Status</source>
        <translation>Estado del sistema</translation>
    </message>
    <message>
        <source>Export Log File</source>
        <translation>Exportar archivo de registro</translation>
    </message>
    <message>
        <source>Print setup</source>
        <translation>Imprimir configuración</translation>
    </message>
</context>
<context>
    <name>MenuRaceHardwareSettingsModel</name>
    <message>
        <source>Brevane Channel</source>
        <translation>Canal Brevane</translation>
    </message>
    <message>
        <source>Timing input thresholds</source>
        <translation>Umbrales de las líneas</translation>
    </message>
    <message>
        <source>Touchscreen Test</source>
        <translation>Prueba de pantalla táctil</translation>
    </message>
</context>
<context>
    <name>MenuRaceSelectionModel</name>
    <message>
        <source>Single starts</source>
        <translation>Salidas individuales</translation>
    </message>
    <message>
        <source>SELECT CONFIGURATION</source>
        <translation>SELECCIONE LA CONFIGURACIÓN</translation>
    </message>
    <message>
        <source>Group starts</source>
        <translation>Salidas en grupo</translation>
    </message>
    <message>
        <source>Simple Stopwatch</source>
        <translation>Cronómetro simple</translation>
    </message>
    <message>
        <source>Parallel</source>
        <translation>Paralelo</translation>
    </message>
    <message>
        <source>Show Jumping</source>
        <translation>Salto ecuestre</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation>Natación</translation>
    </message>
    <message>
        <source>Pc-Online</source>
        <translation>PC-Online</translation>
    </message>
    <message>
        <source>Vintage Cars</source>
        <translation>Coches clásicos</translation>
    </message>
    <message>
        <source>Dual Timer</source>
        <translation>Cronómetro doble</translation>
    </message>
    <message>
        <source>Training Light</source>
        <translation>Luz de entrenamiento</translation>
    </message>
    <message>
        <source>Vintage Cars Training</source>
        <translation>Entrenamiento de coches clásicos</translation>
    </message>
</context>
<context>
    <name>MenuRaceSettingsModel</name>
    <message>
        <source>QivPro Settings</source>
        <translation>Ajustes de QivPro</translation>
    </message>
    <message>
        <source>Time Accuracy</source>
        <translation>Precisión del tiempo</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>Comunicación con PC</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Marcador</translation>
    </message>
    <message>
        <source>Import / Export</source>
        <translation>Importar / Exportar</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Líneas</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Dirección IP</translation>
    </message>
    <message>
        <source>Bluetooth Pair devices</source>
        <translation>Emparejar dispositivos Bluetooth</translation>
    </message>
    <message>
        <source>Bluetooth: Pair devices</source>
        <translation>Bluetooth: emparejar dispositivos</translation>
    </message>
    <message>
        <source>Bluetooth Nelvora Settings</source>
        <translation>Ajustes Bluetooth Nelvora</translation>
    </message>
    <message>
        <source>Bluetooth: Nelvora Settings</source>
        <translation>Bluetooth: ajustes Nelvora</translation>
    </message>
    <message>
        <source>Signal Lights</source>
        <translation>Semáforos</translation>
    </message>
    <message>
        <source>Speed Bases</source>
        <translation>Bases de velocidad</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Módem</translation>
    </message>
    <message>
        <source>Weather Station</source>
        <translation>Estación meteorológica</translation>
    </message>
</context>
<context>
    <name>MenuSettingsModel</name>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>Ajustes de idioma</translation>
    </message>
    <message>
        <source>Import / Export</source>
        <translation>Importar / Exportar</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>Brevane Channel</source>
        <translation>Canal Brevane</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Dirección IP</translation>
    </message>
    <message>
        <source>Bluetooth Pair devices</source>
        <translation>Emparejar dispositivos Bluetooth</translation>
    </message>
    <message>
        <source>Bluetooth: Pair devices</source>
        <translation>Bluetooth: emparejar dispositivos</translation>
    </message>
    <message>
        <source>Bluetooth Nelvora Settings</source>
        <translation>Ajustes Bluetooth Nelvora</translation>
    </message>
    <message>
        <source>Bluetooth: Nelvora Settings</source>
        <translation>Bluetooth: ajustes Nelvora</translation>
    </message>
    <message>
        <source>Touchscreen Test</source>
        <translation>Prueba de pantalla táctil</translation>
    </message>
    <message>
        <source>Battery Calibration</source>
        <translation>Calibración de la batería</translation>
    </message>
    <message>
        <source>Timing Base Calibration</source>
        <translation>Calibración de la base de tiempo</translation>
    </message>
    <message>
        <source>System Status</source>
        <translation>Estado del sistema</translation>
    </message>
    <message>
        <source>Hardware Configuration</source>
        <translation>Configuración de hardware</translation>
    </message>
    <message>
        <source>Export Log File</source>
        <translation>Exportar archivo de registro</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Version Type</source>
        <translation>Tipo de versión</translation>
    </message>
    <message>
        <source>Color Test</source>
        <translation>Prueba de color</translation>
    </message>
</context>
<context>
    <name>MenuSettingsShowJumpingModel</name>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Phases &amp; Signals Settings</source>
        <translation>Ajustes de fases y señales</translation>
    </message>
    <message>
        <source>Phases &amp; Signals
Settings</source>
        <translation>Ajustes fases
y señales</translation>
    </message>
    <message>
        <source>Penalty &amp; Times Settings</source>
        <translation>Ajustes de penalizaciones y tiempos</translation>
    </message>
    <message>
        <source>Penalty &amp; Times
Settings</source>
        <translation>Ajustes penaliz.
y tiempos</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Ajustes generales</translation>
    </message>
    <message>
        <source>General
Settings</source>
        <translation>Ajustes
generales</translation>
    </message>
</context>
<context>
    <name>MenuShowJumpingModel</name>
    <message>
        <source>Timing</source>
        <translation>Cronometraje</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Clasificaciones</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>Atletas</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>Impresiones</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Listas de salida</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>Comunicación con PC</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Calculadora</translation>
    </message>
</context>
<context>
    <name>MenuSimpleStopwatchModel</name>
    <message>
        <source>Timing</source>
        <translation>Cronometraje</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Clasificaciones</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>Atletas</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>Impresiones</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Listas de salida</translation>
    </message>
    <message>
        <source>Hippodrome Sequences</source>
        <translation>Secuencias de hipódromo</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>Comunicación con PC</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Calculadora</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>SELECT CONFIGURATION</source>
        <translation>SELECCIONAR CONFIGURACIÓN</translation>
    </message>
    <message>
        <source>Disqualified/DNS/DNF</source>
        <translation>Descalificado/DNS/DNF</translation>
    </message>
</context>
<context>
    <name>MenuSingleStartModel</name>
    <message>
        <source>Athletes</source>
        <translation>Atletas</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Listas de salida</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Cronometraje</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Clasificaciones</translation>
    </message>
</context>
<context>
    <name>MenuSpeedBasesSettingsModel</name>
    <message>
        <source>Average speed base length</source>
        <translation>Longitud de la base de velocidad media</translation>
    </message>
    <message>
        <source>Radio speed base length</source>
        <translation>Longitud de la base de velocidad por radio</translation>
    </message>
    <message>
        <source>Speed Settings</source>
        <translation>Ajustes de velocidad</translation>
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
        <translation>Clasif.</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>Atletas</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>Impresos</translation>
    </message>
    <message>
        <source>Disqualified</source>
        <translation>Descalific.</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>Comunicación con PC</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Cálculo</translation>
    </message>
    <message>
        <source>SELECT CONFIGURATION</source>
        <translation>ELEGIR CONFIGURACIÓN</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
</context>
<context>
    <name>MenuSynchroModel</name>
    <message>
        <source>Test Synchro</source>
        <translation>Probar sincronización</translation>
    </message>
    <message>
        <source>Set Synchronization</source>
        <translation>Establecer sincronización</translation>
    </message>
    <message>
        <source>Modify Synchro</source>
        <translation>Modificar sincronización</translation>
    </message>
    <message>
        <source>GPS &amp; Time Zone</source>
        <translation>GPS y zona horaria</translation>
    </message>
    <message>
        <source>Synchro Output</source>
        <translation>Salida de sincronización</translation>
    </message>
</context>
<context>
    <name>MenuTestHardwareModel</name>
    <message>
        <source>Status Line</source>
        <translation>Estado de las líneas</translation>
    </message>
    <message>
        <source>Test Radio Signal</source>
        <translation>Probar señal de radio</translation>
    </message>
</context>
<context>
    <name>MenuTrainingLightModel</name>
    <message>
        <source>Athletes</source>
        <translation>Atletas</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Listas de salida</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Cronometraje</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Clasificaciones</translation>
    </message>
</context>
<context>
    <name>MenuVintageCarsTrainingModel</name>
    <message>
        <source>Athletes</source>
        <translation>Atletas</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Listas de salida</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Cronometraje</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Clasificaciones</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ModemConfiguration</name>
    <message>
        <source>Modem</source>
        <translation>Módem</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Add Number</source>
        <translation>Añadir número</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Llamar</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Responder</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Insert the phone number</source>
        <translation>Introduzca el número de teléfono</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Serial type</source>
        <translation>Tipo de puerto serie</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>SIM</source>
        <translation>SIM</translation>
    </message>
    <message>
        <source>Print net time</source>
        <translation>Imprimir tiempo neto</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Force arrival times on displayboard</source>
        <translation>Forzar tiempos de llegada en el marcador</translation>
    </message>
</context>
<context>
    <name>ModifySynchro</name>
    <message>
        <source>Error in inserting time</source>
        <translation>Error al introducir el tiempo</translation>
    </message>
    <message>
        <source>Time has been modified</source>
        <translation>La hora ha sido modificada</translation>
    </message>
    <message>
        <source>Delta time</source>
        <translation>Diferencia de tiempo</translation>
    </message>
    <message>
        <source>Delta date</source>
        <translation>Diferencia de fecha</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Modify time</source>
        <translation>Modificar hora</translation>
    </message>
</context>
<context>
    <name>NewReleaseAvailable</name>
    <message>
        <source>New release is available: </source>
        <translation>Hay una nueva versión disponible: </translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
</context>
<context>
    <name>NextToItem</name>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanco</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Chall.</source>
        <extracomment>Challenge</extracomment>
        <translation>Reto</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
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
        <translation>Transmisión de datos offline</translation>
    </message>
    <message>
        <source>Send data</source>
        <translation>Enviar datos</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Times of day</source>
        <translation>Horas del día</translation>
    </message>
    <message>
        <source>Total times</source>
        <translation>Tiempos totales</translation>
    </message>
    <message>
        <source>Run times</source>
        <translation>Tiempos de manga</translation>
    </message>
    <message>
        <source>Lap times</source>
        <translation>Tiempos de vuelta</translation>
    </message>
    <message>
        <source>Dns/Dnf/Disq</source>
        <translation>DNS/DNF/Desc.</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Omitidos</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Press ESC to quit</source>
        <translation>Pulse ESC para salir</translation>
    </message>
    <message>
        <source>Wait please...</source>
        <translation>Espere, por favor...</translation>
    </message>
</context>
<context>
    <name>OnLineDataOutputSetup</name>
    <message>
        <source>OnLine data output setup</source>
        <translation>Configuración de salida de datos online</translation>
    </message>
    <message>
        <source>Times of day</source>
        <translation>Horas del día</translation>
    </message>
    <message>
        <source>Total times</source>
        <translation>Tiempos totales</translation>
    </message>
    <message>
        <source>Run times</source>
        <translation>Tiempos de manga</translation>
    </message>
    <message>
        <source>Lap times</source>
        <translation>Tiempos de vuelta</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Omitidos</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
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
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Net time</source>
        <translation>Tiempo neto</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Diferencia</translation>
    </message>
</context>
<context>
    <name>OnlineStartingListForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Hora de salida</translation>
    </message>
</context>
<context>
    <name>OscillatorCalibrationPanel</name>
    <message>
        <source>Press button to start calibration</source>
        <translation>Pulse el botón para iniciar la calibración</translation>
    </message>
    <message>
        <source>Press button to start the test</source>
        <translation>Pulse el botón para iniciar la prueba</translation>
    </message>
    <message>
        <source>STOP CALIBRATION</source>
        <translation>DETENER CALIBRACIÓN</translation>
    </message>
    <message>
        <source>START CALIBRATION</source>
        <translation>INICIAR CALIBRACIÓN</translation>
    </message>
    <message>
        <source>STOP TEST</source>
        <translation>DETENER PRUEBA</translation>
    </message>
    <message>
        <source>START TEST</source>
        <translation>INICIAR PRUEBA</translation>
    </message>
</context>
<context>
    <name>OtherPrintout</name>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>Buscar dorsal</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Buscar #</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>Error al introducir la manga</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Insert the bib</source>
        <translation>Introduzca el dorsal</translation>
    </message>
    <message>
        <source>Insert the row number</source>
        <translation>Introduzca el número de fila</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>PDFPrinter</name>
    <message>
        <source>Combined</source>
        <translation>Combinado</translation>
    </message>
    <message>
        <source>Only General</source>
        <translation>Solo general</translation>
    </message>
    <message>
        <source>Only By runs</source>
        <translation>Solo por mangas</translation>
    </message>
    <message>
        <source>Only By athletes</source>
        <translation>Solo por atletas</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>By runs</source>
        <translation>Por mangas</translation>
    </message>
    <message>
        <source>Run %1</source>
        <translation>Manga %1</translation>
    </message>
    <message>
        <source>By athletes</source>
        <translation>Por atletas</translation>
    </message>
    <message>
        <source>No group</source>
        <translation>Sin grupo</translation>
    </message>
    <message>
        <source>By groups</source>
        <translation>Por grupos</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>Report type</source>
        <translation>Tipo de informe</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>No data</source>
        <translation>Sin datos</translation>
    </message>
</context>
<context>
    <name>PanneroEmulatorForm.ui</name>
    <message>
        <source>Displayboard emulator</source>
        <translation>Emulador de marcador</translation>
    </message>
</context>
<context>
    <name>PcOnlinePages</name>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>No encontrado</translation>
    </message>
    <message>
        <source>Events sent again</source>
        <translation>Eventos reenviados</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Exportar Excel</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Archivo Excel exportado</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Error al exportar el archivo Excel</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Skip Event</source>
        <translation>Saltar evento</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>Anular evento</translation>
    </message>
    <message>
        <source>Skip All</source>
        <translation>Saltar todo</translation>
    </message>
    <message>
        <source>Annul All</source>
        <translation>Anular todo</translation>
    </message>
    <message>
        <source>Resend Events</source>
        <translation>Reenviar ev.</translation>
    </message>
    <message>
        <source>No function on this key now</source>
        <translation>Esta tecla no tiene ninguna función ahora</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Logical</source>
        <translation>Lógico</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Columna</translation>
    </message>
    <message>
        <source>Select a row first</source>
        <translation>Seleccione primero una fila</translation>
    </message>
</context>
<context>
    <name>PrgCountdown</name>
    <message>
        <source>Single</source>
        <translation>Único</translation>
    </message>
    <message>
        <source>Cyclic</source>
        <translation>Cíclico</translation>
    </message>
    <message>
        <source>Init Time</source>
        <translation>Tiempo inicial</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Delete Event</source>
        <translation>Borrar evento</translation>
    </message>
</context>
<context>
    <name>PrgCountdownForm</name>
    <message>
        <source>Init Time</source>
        <translation>Tiempo inicial</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Único</translation>
    </message>
    <message>
        <source>Cyclic</source>
        <translation>Cíclico</translation>
    </message>
    <message>
        <source>Repetition</source>
        <translation>Repetición</translation>
    </message>
</context>
<context>
    <name>PrgDualTimer</name>
    <message>
        <source>RED</source>
        <translation type="vanished">ROJO</translation>
    </message>
    <message>
        <source>R</source>
        <comment>RED</comment>
        <translation type="vanished">R</translation>
    </message>
    <message>
        <source>BLUE</source>
        <translation type="vanished">AZUL</translation>
    </message>
    <message>
        <source>B</source>
        <comment>BLUE</comment>
        <translation type="vanished">A</translation>
    </message>
    <message>
        <source>WHITE</source>
        <translation type="vanished">BLANCO</translation>
    </message>
    <message>
        <source>W</source>
        <comment>WHITE</comment>
        <translation type="vanished">B</translation>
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
        <translation type="vanished">AMARILLO</translation>
    </message>
    <message>
        <source>Y</source>
        <comment>YELLOW</comment>
        <translation type="vanished">Y</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Marcador</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>Listas de salida</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>Clasificaciones</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Edit events</source>
        <translation>Editar eventos</translation>
    </message>
    <message>
        <source>Qualifications</source>
        <translation>Clasificatorias</translation>
    </message>
    <message>
        <source>Sixteenths</source>
        <translation>Dieciseisavos</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>Octavos</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>Cuartos</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>Semifinales</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>Finales</translation>
    </message>
</context>
<context>
    <name>PrgDualTimerForm</name>
    <message>
        <source>Forerunner</source>
        <translation>Abridor</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Laps</source>
        <translation>Vueltas</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Fast
Edit</source>
        <translation>Edición
rápida</translation>
    </message>
</context>
<context>
    <name>PrgParallelSlalom</name>
    <message>
        <source>Running</source>
        <translation>En curso</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Detenido</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Cronometraje</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Start light</source>
        <translation>Semáforo</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Diferencia</translation>
    </message>
</context>
<context>
    <name>PrgPcOnline</name>
    <message>
        <source>Tube
Filter</source>
        <translation>Filtro
tubos</translation>
    </message>
    <message>
        <source>START
Filter</source>
        <translation>Filtro
SALIDA</translation>
    </message>
    <message>
        <source>Manual
Filter</source>
        <translation>Filtro
manual</translation>
    </message>
    <message>
        <source>STOP
Filter</source>
        <translation>Filtro
META</translation>
    </message>
    <message>
        <source>Show
Annulled</source>
        <translation>Ver
anulados</translation>
    </message>
    <message>
        <source>LAP
Filter</source>
        <translation>Filtro
VUELTA</translation>
    </message>
    <message>
        <source>Show
Stations</source>
        <translation>Ver
puestos</translation>
    </message>
    <message>
        <source>Event in
Memory</source>
        <translation>Eventos en
memoria</translation>
    </message>
    <message>
        <source>Reprint</source>
        <translation>Reimprimir</translation>
    </message>
    <message>
        <source>Holdoff Time T.</source>
        <translation>Bloqueo T.</translation>
    </message>
    <message>
        <source>Holdoff Time M.</source>
        <translation>Bloqueo M.</translation>
    </message>
    <message>
        <source>Fast Tube</source>
        <translation>Tubo rápido</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>Buscar dorsal</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Buscar #</translation>
    </message>
    <message>
        <source>Advance Tube</source>
        <translation>Avanzar tubo</translation>
    </message>
    <message>
        <source>Filter Bib</source>
        <translation>Filtrar dorsal</translation>
    </message>
    <message>
        <source>Delete Filter</source>
        <translation>Borrar filtro</translation>
    </message>
    <message>
        <source>Select a row first</source>
        <translation>Seleccione primero una fila</translation>
    </message>
    <message>
        <source>Please insert the number</source>
        <translation>Introduzca el número</translation>
    </message>
    <message>
        <source>Insert the Holdoff Time for the Tubes [ms]</source>
        <translation>Introduzca el tiempo de bloqueo de los tubos [ms]</translation>
    </message>
    <message>
        <source>Insert the Holdoff Time for the Manuals [ms]</source>
        <translation>Introduzca el tiempo de bloqueo de los eventos manuales [ms]</translation>
    </message>
    <message>
        <source>This column can&apos;t be edited</source>
        <translation>Esta columna no se puede editar</translation>
    </message>
    <message>
        <source>Please insert the number of tubes</source>
        <translation>Introduzca el número de tubos</translation>
    </message>
</context>
<context>
    <name>PrgPcOnlineForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Flag</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Logical</source>
        <translation>Lógico</translation>
    </message>
    <message>
        <source>Physical</source>
        <translation>Físico</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Passages:</source>
        <translation>Pasos:</translation>
    </message>
    <message>
        <source>Running:</source>
        <translation>En curso:</translation>
    </message>
    <message>
        <source>Tubes:</source>
        <translation>Tubos:</translation>
    </message>
    <message>
        <source>Mem: </source>
        <translation>Mem: </translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Puesto</translation>
    </message>
</context>
<context>
    <name>PrgPcOnlineStart</name>
    <message>
        <source>START
Filter</source>
        <translation>Filtro
SALIDA</translation>
    </message>
    <message>
        <source>LAP
Filter</source>
        <translation>Filtro
VUELTA</translation>
    </message>
    <message>
        <source>Show
Annulled</source>
        <translation>Ver
anulados</translation>
    </message>
    <message>
        <source>Start
List</source>
        <translation>Lista de
salida</translation>
    </message>
    <message>
        <source>Rep</source>
        <translation>Rep</translation>
    </message>
    <message>
        <source>Sema</source>
        <translation>Semáforo</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>SÍ</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Sema Settings</source>
        <translation>Ajustes semáf.</translation>
    </message>
    <message>
        <source>Disable Forer.</source>
        <translation>Quitar abridor</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>Abridor</translation>
    </message>
    <message>
        <source>Switch the start light off first</source>
        <translation>Apague primero el semáforo</translation>
    </message>
    <message>
        <source>This column can&apos;t be edited</source>
        <translation>Esta columna no se puede editar</translation>
    </message>
</context>
<context>
    <name>PrgPcOnlineStartForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Flag</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Logical</source>
        <translation>Lógico</translation>
    </message>
    <message>
        <source>Physical</source>
        <translation>Físico</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Mem: </source>
        <translation>Mem: </translation>
    </message>
    <message>
        <source>FALSE START</source>
        <translation>SALIDA NULA</translation>
    </message>
</context>
<context>
    <name>PrgShowJumping</name>
    <message>
        <source>Insert the new value</source>
        <translation>Introduzca el nuevo valor</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>ALT + ENTER to continue</source>
        <translation>ALT + ENTER para continuar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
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
        <translation>Manga</translation>
    </message>
    <message>
        <source>Out of Race</source>
        <translation>Fuera de carrera</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Max Time</source>
        <translation>Tiempo máx.</translation>
    </message>
    <message>
        <source>Time Limit</source>
        <translation>Tiempo límite</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>Abridor</translation>
    </message>
    <message>
        <source>Total Penalty</source>
        <translation>Penalización total</translation>
    </message>
    <message>
        <source>TP</source>
        <translation>TP</translation>
    </message>
    <message>
        <source>Penalty</source>
        <translation>Penalización</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Time Correction</source>
        <translation>Corrección de tiempo</translation>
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
        <translation>T &gt; Tiempo máx.</translation>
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
        <translation>Tiempo</translation>
    </message>
</context>
<context>
    <name>PrgSimpleStopwatch</name>
    <message>
        <source>Race</source>
        <translation>Carrera</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>N.</source>
        <comment>Number</comment>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Set last lap</source>
        <translation>Fijar última vuelta</translation>
    </message>
    <message>
        <source>Lap Number</source>
        <translation>Número de vuelta</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Init Time</source>
        <translation>Tiempo inicial</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Intento</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Modify Start</source>
        <translation>Modificar salida</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Modify Time</source>
        <translation>Modificar tiempo</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Exportar Excel</translation>
    </message>
    <message>
        <source>Delete last Ev.</source>
        <translation>Borrar últ. ev.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Pause Time</source>
        <translation>Pausar tiempo</translation>
    </message>
    <message>
        <source>Duplicate Event</source>
        <translation>Duplicar evento</translation>
    </message>
    <message>
        <source>ALT + ENTER to continue</source>
        <translation>ALT + ENTER para continuar</translation>
    </message>
    <message>
        <source>Hippodrome Sequences</source>
        <translation>Secuencias de hipódromo</translation>
    </message>
    <message>
        <source>START TIME: </source>
        <translation>H. SALIDA: </translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Error al introducir el tiempo</translation>
    </message>
    <message>
        <source>Error in inserting number</source>
        <translation>Error al introducir el número</translation>
    </message>
</context>
<context>
    <name>PrgSimpleStopwatchForm.ui</name>
    <message>
        <source>Lap</source>
        <translation>Vuelta</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Lap Time</source>
        <translation>Tiempo de vuelta</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>Nr</source>
        <comment>Number</comment>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Lap Sp.</source>
        <translation>Vel. vuelta</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Intento</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>VUELTA</translation>
    </message>
</context>
<context>
    <name>PrgSingleStart</name>
    <message>
        <source>Start</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Intermedio</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Vuelta</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Arrival</source>
        <translation>Llegada</translation>
    </message>
    <message>
        <source>Edit events</source>
        <translation>Editar eventos</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Cronometraje</translation>
    </message>
    <message>
        <source>Run %1</source>
        <translation>Manga %1</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Días</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Retención</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Semáforo</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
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
        <translation>Vta</translation>
    </message>
    <message>
        <source>Lap Numer</source>
        <translation>Núm. vta</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tpo.</translation>
    </message>
    <message>
        <source>Flag</source>
        <translation>Ind.</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Mg.</translation>
    </message>
    <message>
        <source>Rk</source>
        <comment>Rank</comment>
        <translation>Cl</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Pru.</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Resp.</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>VTA</translation>
    </message>
    <message>
        <source>Annul Race</source>
        <translation>Anul. pru.</translation>
    </message>
    <message>
        <source>Select the printout mode</source>
        <translation>Seleccione el modo de impresión</translation>
    </message>
    <message>
        <source>Print all races?</source>
        <translation>¿Imprimir todas las pruebas?</translation>
    </message>
    <message>
        <source>Change Rearm T.</source>
        <translation>Camb. T. rearm</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anular</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Races List</source>
        <translation>Lista pru.</translation>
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
        <translation>Clasificatorias</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>Octavos</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>Cuartos</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>Semifinal</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>Final</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Crawl</source>
        <translation>Crol</translation>
    </message>
    <message>
        <source>Frog</source>
        <translation>Braza</translation>
    </message>
    <message>
        <source>Backstroke</source>
        <translation>Espalda</translation>
    </message>
    <message>
        <source>Butterfly</source>
        <translation>Mariposa</translation>
    </message>
    <message>
        <source>Dolphin</source>
        <translation>Delfín</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>Mixto</translation>
    </message>
    <message>
        <source>Men</source>
        <translation>Hombres</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>Mujeres</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Est.</translation>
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
        <translation>Ser.</translation>
    </message>
    <message>
        <source>Rearm [s]</source>
        <translation>Rearm [s]</translation>
    </message>
    <message>
        <source>Distance[m]</source>
        <translation>Dist. [m]</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Pru.</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>VTA</translation>
    </message>
    <message>
        <source>LANE</source>
        <translation>CALL</translation>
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
        <translation>TPO.</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>DIR</translation>
    </message>
    <message>
        <source>Time List</source>
        <translation>Tiempos</translation>
    </message>
    <message>
        <source>Time Sequence</source>
        <translation>Secuencia T.</translation>
    </message>
    <message>
        <source>Missing List</source>
        <translation>Lista falt.</translation>
    </message>
</context>
<context>
    <name>PrgTrainingLight</name>
    <message>
        <source>Training light</source>
        <translation>Luz de entrenamiento</translation>
    </message>
    <message>
        <source>Missed gate</source>
        <translation>Puerta fallada</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Vuelta</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
</context>
<context>
    <name>PrgVintageCarsTraining</name>
    <message>
        <source>Vintage cars training</source>
        <translation>Entrenamiento de coches clásicos</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Lap time</source>
        <translation>T. vuelta</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Ref.</source>
        <translation>Ref.</translation>
    </message>
    <message>
        <source>Avg dev.</source>
        <translation>Desv. media</translation>
    </message>
    <message>
        <source>Sum dev.</source>
        <translation>Suma desv.</translation>
    </message>
    <message>
        <source>Trials</source>
        <translation>Pruebas</translation>
    </message>
    <message>
        <source>Tubes</source>
        <translation>Tubos</translation>
    </message>
    <message>
        <source>Edit tubes</source>
        <translation>Editar tubos</translation>
    </message>
    <message>
        <source>Stretch %1: the time is not valid</source>
        <translation>Tramo %1: el tiempo no es válido</translation>
    </message>
    <message>
        <source>The tube sequence is not valid</source>
        <translation>La secuencia de tubos no es válida</translation>
    </message>
    <message>
        <source>Tube sequence saved</source>
        <translation>Secuencia de tubos guardada</translation>
    </message>
    <message>
        <source>Tube sequence</source>
        <translation>Secuencia de tubos</translation>
    </message>
    <message>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <source>To</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Referencia</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Print all</source>
        <translation>Imprimir todo</translation>
    </message>
</context>
<context>
    <name>PrinterSettings</name>
    <message>
        <source>Printer Settings</source>
        <translation>Ajustes de impresora</translation>
    </message>
</context>
<context>
    <name>Printout</name>
    <message>
        <source>Printout</source>
        <translation>Impresión</translation>
    </message>
</context>
<context>
    <name>PrintoutEventsList</name>
    <message>
        <source>No events</source>
        <translation>No hay eventos</translation>
    </message>
</context>
<context>
    <name>PrintoutLimits</name>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Exportar Excel</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Buscar #</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>Error al introducir la manga</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Archivo Excel exportado</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Error al exportar el archivo Excel</translation>
    </message>
    <message>
        <source>Insert the row number</source>
        <translation>Introduzca el número de fila</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>From Time</source>
        <translation>Desde hora</translation>
    </message>
    <message>
        <source>From Date</source>
        <translation>Desde fecha</translation>
    </message>
    <message>
        <source>To Time</source>
        <translation>Hasta hora</translation>
    </message>
    <message>
        <source>To Date</source>
        <translation>Hasta fecha</translation>
    </message>
    <message>
        <source>Last # events</source>
        <translation>Últimos # eventos</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>START</source>
        <translation>SALIDA</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>META</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>VUELTA</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Eventos</translation>
    </message>
    <message>
        <source>Annulled</source>
        <translation>Anulados</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Omitidos</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Indicadores</translation>
    </message>
</context>
<context>
    <name>ProtocolType</name>
    <message>
        <source>Protocol Type</source>
        <translation>Tipo de protocolo</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Ranking</source>
        <translation type="vanished">Clasificación</translation>
    </message>
</context>
<context>
    <name>Qiv2NetConfiguration</name>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Maestro</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Send Events</source>
        <translation>Enviar eventos</translation>
    </message>
    <message>
        <source>Send Athletes</source>
        <translation>Enviar atletas</translation>
    </message>
    <message>
        <source>Send Starting Lists</source>
        <translation>Enviar listas de salida</translation>
    </message>
    <message>
        <source>Send Groups</source>
        <translation>Enviar grupos</translation>
    </message>
    <message>
        <source>Send Displayboards</source>
        <translation>Enviar marcadores</translation>
    </message>
    <message>
        <source>Send Configuration</source>
        <translation>Enviar configuración</translation>
    </message>
    <message>
        <source>Print Data From Net</source>
        <translation>Imprimir datos de la red</translation>
    </message>
    <message>
        <source>Configuration From Net</source>
        <translation>Configuración de la red</translation>
    </message>
    <message>
        <source>Displayboards From Net</source>
        <translation>Marcadores de la red</translation>
    </message>
    <message>
        <source>Synched</source>
        <translation>Sincronizado</translation>
    </message>
    <message>
        <source>SN Master</source>
        <translation>SN maestro</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>End Point</source>
        <translation>Punto de conexión</translation>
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
        <translation>Aceptar</translation>
    </message>
    <message>
        <source># Impulses</source>
        <translation># Impulsos</translation>
    </message>
    <message>
        <source>Laps</source>
        <translation>Vtas</translation>
    </message>
    <message>
        <source>Error in inserting value in %1</source>
        <translation>Error al introd. valor en %1</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Núm</translation>
    </message>
</context>
<context>
    <name>RaceConfigSwimmingForm.ui</name>
    <message>
        <source>Laps</source>
        <translation>Vtas</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Pru.</translation>
    </message>
    <message>
        <source>Distance[m]</source>
        <translation>Dist. [m]</translation>
    </message>
    <message>
        <source>Rearm [s]</source>
        <translation>Rearm [s]</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Ser.</translation>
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
        <translation>Est.</translation>
    </message>
    <message>
        <source>Lane</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Núm</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>RaceConfiguration</name>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>INSERT THE RACE DATA</source>
        <translation>INTRODUZCA LOS DATOS DE LA CARRERA</translation>
    </message>
</context>
<context>
    <name>RaceData</name>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programa</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Race name</source>
        <translation>Nombre de la carrera</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
</context>
<context>
    <name>RaceList</name>
    <message>
        <source>Recall</source>
        <translation>Recuperar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Delete the race %1</source>
        <translation>Eliminar la carrera %1</translation>
    </message>
    <message>
        <source>Race name</source>
        <translation>Nombre de la carrera</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programa</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>No races</source>
        <translation>No hay carreras</translation>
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
        <translation>Ocultar online</translation>
    </message>
    <message>
        <source>Online ranking</source>
        <translation>Clasif. online</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Exportar Excel</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Pos.</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Net time</source>
        <translation>Tiempo neto</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Sin resultados</translation>
    </message>
    <message>
        <source>PDF saved: %1</source>
        <translation>PDF guardado: %1</translation>
    </message>
    <message>
        <source>Error to save the PDF file</source>
        <translation>Error al guardar el archivo PDF</translation>
    </message>
</context>
<context>
    <name>RawEventsBoxForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Logical</source>
        <translation>Lógico</translation>
    </message>
    <message>
        <source>Physical</source>
        <translation>Físico</translation>
    </message>
    <message>
        <source>Net Time</source>
        <translation>Tiempo neto</translation>
    </message>
</context>
<context>
    <name>ReferenceData</name>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Tube</source>
        <translation>Tubo</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Error al introducir el tiempo</translation>
    </message>
    <message>
        <source>Error in inserting number</source>
        <translation>Error al introducir el número</translation>
    </message>
    <message>
        <source>No reference data: F1 adds a sector</source>
        <translation>Sin datos de referencia: F1 añade un sector</translation>
    </message>
</context>
<context>
    <name>ReferenceDataForm.ui</name>
    <message>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <source>To</source>
        <translation>A</translation>
    </message>
    <message>
        <source>- SEC</source>
        <translation>- SEG</translation>
    </message>
    <message>
        <source>SECTOR TIME</source>
        <translation>TIEMPO SECTOR</translation>
    </message>
    <message>
        <source>+ SEC</source>
        <translation>+ SEG</translation>
    </message>
</context>
<context>
    <name>RowDel</name>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>SemaSequence</name>
    <message>
        <source>Off</source>
        <translation>Apagado</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Píxel</translation>
    </message>
    <message>
        <source>Yellow Pixel</source>
        <translation>Píxel amarillo</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Silencio</translation>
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
        <translation>Bip largo</translation>
    </message>
    <message>
        <source>Long Boop</source>
        <translation>Bup largo</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Salida falsa</translation>
    </message>
    <message>
        <source>No False</source>
        <translation>Sin salida falsa</translation>
    </message>
    <message>
        <source>Alpine ski</source>
        <translation>Esquí alpino</translation>
    </message>
    <message>
        <source>Nordik ski</source>
        <translation>Esquí nórdico</translation>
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
        <translation>Subida sin cuenta atrás</translation>
    </message>
    <message>
        <source>Up hill Countdown</source>
        <translation>Subida con cuenta atrás</translation>
    </message>
    <message>
        <source>Copy from</source>
        <translation>Copiar de</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Export File</source>
        <translation>Exportar archivo</translation>
    </message>
    <message>
        <source>Add step</source>
        <translation>Añadir paso</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Copy sequence from</source>
        <translation>Copiar secuencia de</translation>
    </message>
    <message>
        <source>Reset this sequence to default</source>
        <translation>Restablecer esta secuencia a los valores predeterminados</translation>
    </message>
    <message>
        <source>Export file done</source>
        <translation>Archivo exportado</translation>
    </message>
    <message>
        <source>Error to export file</source>
        <translation>Error al exportar el archivo</translation>
    </message>
    <message>
        <source>Signal Lights</source>
        <translation>Semáforos</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Segundos</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Semáforo</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Tono</translation>
    </message>
    <message>
        <source>False start</source>
        <translation>Salida falsa</translation>
    </message>
</context>
<context>
    <name>SemaSettings</name>
    <message>
        <source>Signal Lights</source>
        <translation>Semáforos</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Auto Start</source>
        <translation>Salida automática</translation>
    </message>
    <message>
        <source>Alpine ski</source>
        <translation>Esquí alpino</translation>
    </message>
    <message>
        <source>Nordik ski</source>
        <translation>Esquí nórdico</translation>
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
        <translation>Subida sin cuenta atrás</translation>
    </message>
    <message>
        <source>Up hill Countdown</source>
        <translation>Subida con cuenta atrás</translation>
    </message>
    <message>
        <source>Personal 1</source>
        <translation>Personalizada 1</translation>
    </message>
    <message>
        <source>Personal 2</source>
        <translation>Personalizada 2</translation>
    </message>
    <message>
        <source>Personal 3</source>
        <translation>Personalizada 3</translation>
    </message>
    <message>
        <source>All off</source>
        <translation>Todo apagado</translation>
    </message>
    <message>
        <source>Only red</source>
        <translation>Solo rojo</translation>
    </message>
    <message>
        <source>Blinking red</source>
        <translation>Rojo intermitente</translation>
    </message>
    <message>
        <source>All on</source>
        <translation>Todo encendido</translation>
    </message>
    <message>
        <source>No displayboard</source>
        <translation>Sin marcador</translation>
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
        <translation>Secuencia activa</translation>
    </message>
    <message>
        <source>Sequence mode</source>
        <translation>Modo de secuencia</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Advise false start</source>
        <translation>Avisar salida falsa</translation>
    </message>
    <message>
        <source>Auto create start</source>
        <translation>Crear salida automáticamente</translation>
    </message>
    <message>
        <source>Skip event if light is off</source>
        <translation>Omitir el evento si el semáforo está apagado</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Hora de salida</translation>
    </message>
    <message>
        <source>Start Date</source>
        <translation>Fecha de salida</translation>
    </message>
    <message>
        <source>Repetition Time</source>
        <translation>Tiempo de repetición</translation>
    </message>
    <message>
        <source>Restart with next minute</source>
        <translation>Reiniciar con el minuto siguiente</translation>
    </message>
    <message>
        <source>Restart with next full minute after a pause</source>
        <translation>Tras una pausa, reiniciar con el siguiente minuto completo</translation>
    </message>
    <message>
        <source>Internal sound</source>
        <translation>Sonido interno</translation>
    </message>
    <message>
        <source>Visual. with disabled sequence</source>
        <translation>Visual. con secuencia desactivada</translation>
    </message>
    <message>
        <source>Displayboard type</source>
        <translation>Tipo de marcador</translation>
    </message>
    <message>
        <source>False start from(0=disabled): -</source>
        <translation>Salida falsa desde (0=desactivado): -</translation>
    </message>
    <message>
        <source>False start to(0=disabled): +</source>
        <translation>Salida falsa hasta (0=desactivado): +</translation>
    </message>
    <message>
        <source>Logic Channel for Track 1</source>
        <translation>Canal lógico para la pista 1</translation>
    </message>
    <message>
        <source>Logic Channel for Track 2</source>
        <translation>Canal lógico para la pista 2</translation>
    </message>
</context>
<context>
    <name>Serialout</name>
    <message>
        <source>Serialout</source>
        <translation>Salida serie</translation>
    </message>
</context>
<context>
    <name>SessionConfigSwimming</name>
    <message>
        <source>Confirm</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Lap length</source>
        <translation>Long. vta</translation>
    </message>
    <message>
        <source>Pool length</source>
        <translation>Long. pisc.</translation>
    </message>
</context>
<context>
    <name>SessionConfigSwimmingForm.ui</name>
    <message>
        <source>Pool length</source>
        <translation>Long. pisc.</translation>
    </message>
    <message>
        <source>Lane</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Use bibs</source>
        <translation>Dorsales</translation>
    </message>
    <message>
        <source>Print headers</source>
        <translation>Impr. encab.</translation>
    </message>
    <message>
        <source>Use Lane 0/9</source>
        <translation>Calles 0/9</translation>
    </message>
    <message>
        <source>Right To Left</source>
        <translation>Derecha→izq.</translation>
    </message>
    <message>
        <source>Bottom to up</source>
        <translation>Abajo→arriba</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>SettingsDualTimer</name>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Different rank</source>
        <translation>Puesto diferente</translation>
    </message>
    <message>
        <source>Same rank</source>
        <translation>Mismo puesto</translation>
    </message>
    <message>
        <source>Same rank contiguous</source>
        <translation>Mismo puesto, consecutivo</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Ajustes generales</translation>
    </message>
    <message>
        <source>Display mode</source>
        <translation>Modo de pantalla</translation>
    </message>
    <message>
        <source>LAP holdoff time[s]</source>
        <translation>Tiempo de bloqueo LAP [s]</translation>
    </message>
    <message>
        <source>Number of events (Lap&gt;&gt;Stop)</source>
        <translation>Núm. eventos (Vuelta&gt;&gt;Meta)</translation>
    </message>
    <message>
        <source>Set the Number of events (Lap &gt;&gt; Stop)</source>
        <translation>Fijar el número de eventos (Vuelta &gt;&gt; Meta)</translation>
    </message>
    <message>
        <source>Color on Left</source>
        <translation>Color a la izquierda</translation>
    </message>
    <message>
        <source>Color on Left on Displayboard</source>
        <translation>Color a la izquierda en el marcador</translation>
    </message>
    <message>
        <source>Discard half turn</source>
        <translation>Descartar media vuelta</translation>
    </message>
    <message>
        <source>Reverse Initial Direction</source>
        <translation>Invertir dirección inicial</translation>
    </message>
    <message>
        <source>Invert Track After Start</source>
        <translation>Invertir pista tras la salida</translation>
    </message>
    <message>
        <source>Break line after event</source>
        <translation>Salto de línea tras evento</translation>
    </message>
    <message>
        <source>Set automatically LCK after every event</source>
        <translation>Activar LCK automáticamente tras cada evento</translation>
    </message>
    <message>
        <source>Use Phase Bracket</source>
        <translation>Usar cuadro eliminatorio</translation>
    </message>
    <message>
        <source>Ranking by Challenges</source>
        <translation>Clasificación por duelos</translation>
    </message>
    <message>
        <source>Print Time of Day</source>
        <translation>Imprimir hora del día</translation>
    </message>
    <message>
        <source>Print all net times at stop</source>
        <translation>Imprimir todos los tiempos netos en meta</translation>
    </message>
    <message>
        <source>Use bib number in flag</source>
        <translation>Usar dorsal en la bandera</translation>
    </message>
    <message>
        <source>Ranking N best run</source>
        <translation>Clasificación N mejores mangas</translation>
    </message>
    <message>
        <source>Set the number of run for best time</source>
        <translation>Fijar el número de mangas para el mejor tiempo</translation>
    </message>
    <message>
        <source>Tie mode</source>
        <translation>Modo de empate</translation>
    </message>
    <message>
        <source>Set the visualization mode when have same time</source>
        <translation>Fijar el modo de visualización con tiempos iguales</translation>
    </message>
    <message>
        <source>Display Locked menu</source>
        <translation>Mostrar menú de bloqueados</translation>
    </message>
    <message>
        <source>Display locked event windows after opening the line</source>
        <translation>Mostrar ventanas de eventos bloqueados tras abrir la línea</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Error al introducir el tiempo</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>Error al introducir la fecha</translation>
    </message>
</context>
<context>
    <name>SettingsPageForm.ui</name>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
</context>
<context>
    <name>SettingsPcOnline</name>
    <message>
        <source>General Settings</source>
        <translation>Ajustes generales</translation>
    </message>
    <message>
        <source>Holdoff Time T.[ms]</source>
        <translation>T. bloqueo tubos [ms]</translation>
    </message>
    <message>
        <source>Holdoff time of tube event</source>
        <translation>Tiempo de bloqueo de los eventos de tubo</translation>
    </message>
    <message>
        <source>Holdoff Time M.[ms]</source>
        <translation>T. bloqueo manual [ms]</translation>
    </message>
    <message>
        <source>Holdoff time of manual event</source>
        <translation>Tiempo de bloqueo de los eventos manuales</translation>
    </message>
    <message>
        <source>Holdoff Time Fast Tube [ms]</source>
        <translation>T. bloqueo tubo rápido [ms]</translation>
    </message>
    <message>
        <source>Holdoff time of tube event with Fast Tube enabled</source>
        <translation>Tiempo de bloqueo de los eventos de tubo con el tubo rápido activado</translation>
    </message>
    <message>
        <source>Max passage time [s]</source>
        <translation>Tiempo máx. de paso [s]</translation>
    </message>
    <message>
        <source>Confirm time [s]</source>
        <translation>Tiempo de confirmación [s]</translation>
    </message>
    <message>
        <source>Maximum time of the vehicle passage</source>
        <translation>Tiempo máximo de paso del vehículo</translation>
    </message>
    <message>
        <source>Time to confirm the event</source>
        <translation>Tiempo para confirmar el evento</translation>
    </message>
    <message>
        <source>Time to insert number [s]</source>
        <translation>Tiempo para introducir número [s]</translation>
    </message>
    <message>
        <source>Time to insert number if doesn&apos;t exist the number (0 = disabled)</source>
        <translation>Tiempo para introducir el número si no existe (0 = desactivado)</translation>
    </message>
    <message>
        <source>Print skipped events</source>
        <translation>Imprimir eventos omitidos</translation>
    </message>
    <message>
        <source>Number of events to resend</source>
        <translation>Número de eventos a reenviar</translation>
    </message>
    <message>
        <source>(0 = All)</source>
        <translation>(0 = todos)</translation>
    </message>
    <message>
        <source>Check events</source>
        <translation>Comprobar eventos</translation>
    </message>
    <message>
        <source>Check if event already exist</source>
        <translation>Comprobar si el evento ya existe</translation>
    </message>
    <message>
        <source>Send only events with number</source>
        <translation>Enviar solo eventos con número</translation>
    </message>
    <message>
        <source>Send only events with valid bib number</source>
        <translation>Enviar solo eventos con dorsal válido</translation>
    </message>
    <message>
        <source>Always in edit</source>
        <translation>Siempre en edición</translation>
    </message>
    <message>
        <source>Print time immediately</source>
        <translation>Imprimir tiempo inmediatamente</translation>
    </message>
    <message>
        <source>Bibs mode</source>
        <translation>Modo de dorsales</translation>
    </message>
    <message>
        <source>Set the bib after an event</source>
        <translation>Ajuste del dorsal tras un evento</translation>
    </message>
    <message>
        <source>Clear bib</source>
        <translation>Borrar dorsal</translation>
    </message>
    <message>
        <source>Maintain bib</source>
        <translation>Mantener dorsal</translation>
    </message>
    <message>
        <source>Increase bib</source>
        <translation>Aumentar dorsal</translation>
    </message>
    <message>
        <source>Decrease bib</source>
        <translation>Disminuir dorsal</translation>
    </message>
    <message>
        <source>New event after change</source>
        <translation>Nuevo evento tras cambio</translation>
    </message>
    <message>
        <source>Annull the previous event and create a new event with changes</source>
        <translation>Anular el evento anterior y crear un evento nuevo con los cambios</translation>
    </message>
    <message>
        <source>Time to refresh list view [s]</source>
        <translation>Tiempo de actualización de la lista [s]</translation>
    </message>
    <message>
        <source>Time to refresh list view in seconds. 0 to disable it</source>
        <translation>Tiempo de actualización de la lista en segundos. 0 para desactivarlo</translation>
    </message>
    <message>
        <source>Display Locked menu</source>
        <translation>Mostrar menú de bloqueados</translation>
    </message>
    <message>
        <source>Display locked event windows after opening the line</source>
        <translation>Mostrar ventanas de eventos bloqueados tras abrir la línea</translation>
    </message>
</context>
<context>
    <name>SettingsPenaltyShowJumping</name>
    <message>
        <source>Start time</source>
        <translation>Hora de salida</translation>
    </message>
    <message>
        <source>Max time</source>
        <translation>Tiempo máximo</translation>
    </message>
    <message>
        <source>Time limit</source>
        <translation>Tiempo límite</translation>
    </message>
    <message>
        <source>Coefficient Max Time</source>
        <translation>Coeficiente tiempo máximo</translation>
    </message>
    <message>
        <source>Seconds for Point</source>
        <translation>Segundos por punto</translation>
    </message>
    <message>
        <source>Settings Phase 1</source>
        <translation>Ajustes fase 1</translation>
    </message>
    <message>
        <source>Settings Phase 2</source>
        <translation>Ajustes fase 2</translation>
    </message>
    <message>
        <source>Settings Single Phase</source>
        <translation>Ajustes fase única</translation>
    </message>
    <message>
        <source>Max time F1 must be lower than Max time F1+F2!</source>
        <translation>¡El tiempo máx. F1 debe ser menor que el tiempo máx. F1+F2!</translation>
    </message>
    <message>
        <source>Max time F1+F2 must be greater than Max time F1!</source>
        <translation>¡El tiempo máx. F1+F2 debe ser mayor que el tiempo máx. F1!</translation>
    </message>
    <message>
        <source>Print changed events</source>
        <translation>Imprimir eventos modificados</translation>
    </message>
    <message>
        <source>Send changed events</source>
        <translation>Enviar eventos modificados</translation>
    </message>
</context>
<context>
    <name>SettingsPhasesShowJumping</name>
    <message>
        <source>Phases Settings</source>
        <translation>Ajustes de fases</translation>
    </message>
    <message>
        <source>Track configuration</source>
        <translation>Configuración de pista</translation>
    </message>
    <message>
        <source>START</source>
        <translation>SALIDA</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>META</translation>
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
        <translation>Tipo de prueba</translation>
    </message>
    <message>
        <source>Set the Concourse type</source>
        <translation>Fijar el tipo de prueba</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Simple</translation>
    </message>
    <message>
        <source>2, single score</source>
        <translation>2, una puntuación</translation>
    </message>
    <message>
        <source>2, two scores</source>
        <translation>2, dos puntuaciones</translation>
    </message>
    <message>
        <source>Consecutive Barrage</source>
        <translation>Desempate consecutivo</translation>
    </message>
    <message>
        <source>Race to point</source>
        <translation>Carrera a puntos</translation>
    </message>
    <message>
        <source>Race to point (take delet.)</source>
        <translation>Carrera a puntos (con borrados)</translation>
    </message>
    <message>
        <source>FISE Table first phase</source>
        <translation>Tabla FISE primera fase</translation>
    </message>
    <message>
        <source>FISE Table</source>
        <translation>Tabla FISE</translation>
    </message>
    <message>
        <source>Set the FISE Table for first phase</source>
        <translation>Fijar la tabla FISE de la primera fase</translation>
    </message>
    <message>
        <source>Set the FISE Table</source>
        <translation>Fijar la tabla FISE</translation>
    </message>
    <message>
        <source>FISE Table second phase</source>
        <translation>Tabla FISE segunda fase</translation>
    </message>
    <message>
        <source>Set the FISE Table for second phase</source>
        <translation>Fijar la tabla FISE de la segunda fase</translation>
    </message>
    <message>
        <source>End of first phase</source>
        <translation>Fin de la primera fase</translation>
    </message>
    <message>
        <source>Start of second phase</source>
        <translation>Inicio de la segunda fase</translation>
    </message>
    <message>
        <source>End of trial</source>
        <translation>Fin de la prueba</translation>
    </message>
</context>
<context>
    <name>SettingsShowJumping</name>
    <message>
        <source>General Settings</source>
        <translation>Ajustes generales</translation>
    </message>
    <message>
        <source>Delay RadioB Event [1/10s]</source>
        <translation>Retardo evento radio [1/10s]</translation>
    </message>
    <message>
        <source>Add previous run</source>
        <translation>Sumar manga anterior</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Time &amp; pen. at the begin</source>
        <translation>Tiempo y pen. al inicio</translation>
    </message>
    <message>
        <source>Time &amp; pen. at the end</source>
        <translation>Tiempo y pen. al final</translation>
    </message>
    <message>
        <source>Only penalties at the begin</source>
        <translation>Solo penaliz. al inicio</translation>
    </message>
    <message>
        <source>Only penalties at the end</source>
        <translation>Solo penaliz. al final</translation>
    </message>
    <message>
        <source>Only time at the begin</source>
        <translation>Solo tiempo al inicio</translation>
    </message>
    <message>
        <source>Only time at the end</source>
        <translation>Solo tiempo al final</translation>
    </message>
    <message>
        <source>Take delay after countdown</source>
        <translation>Contar retraso tras cuenta atrás</translation>
    </message>
    <message>
        <source>Ranking based on</source>
        <translation>Clasificación según</translation>
    </message>
    <message>
        <source>Second phase</source>
        <translation>Segunda fase</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>First phase</source>
        <translation>Primera fase</translation>
    </message>
    <message>
        <source>Point 2nd/Time 1st phase</source>
        <translation>Puntos 2ª/Tiempo 1ª fase</translation>
    </message>
    <message>
        <source>Optimal time one side</source>
        <translation>Tiempo óptimo un lado</translation>
    </message>
    <message>
        <source>Optimal time two sides</source>
        <translation>Tiempo óptimo dos lados</translation>
    </message>
    <message>
        <source>Delete after first phase</source>
        <translation>Eliminar tras la fase 1</translation>
    </message>
    <message>
        <source>Countdown on displayboard</source>
        <translation>Cuenta atrás en el marcador</translation>
    </message>
    <message>
        <source>Visualize countdown on displayboard</source>
        <translation>Mostrar cuenta atrás en el marcador</translation>
    </message>
    <message>
        <source>Print Time of Day</source>
        <translation>Imprimir hora del día</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarma</translation>
    </message>
    <message>
        <source>Auto lines block</source>
        <translation>Bloqueo auto. de líneas</translation>
    </message>
    <message>
        <source>Auto lines block after every event</source>
        <translation>Bloqueo auto. de líneas tras cada evento</translation>
    </message>
    <message>
        <source>Take penalty for 2nd phase</source>
        <translation>Llevar penaliz. a la 2ª fase</translation>
    </message>
    <message>
        <source>Penalty Ranking</source>
        <translation>Clasif. penalizaciones</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Ascendente</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Descendente</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank</source>
        <translation>Igual penaliz. - igual puesto</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank
(First phase)</source>
        <translation>Igual penaliz. - igual puesto
(Primera fase)</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank for first phase</source>
        <translation>Igual penaliz. - igual puesto en la primera fase</translation>
    </message>
    <message>
        <source>Time display mode</source>
        <translation>Modo de visualización del tiempo</translation>
    </message>
    <message>
        <source>Set the time display mode</source>
        <translation>Fijar el modo de visualización del tiempo</translation>
    </message>
    <message>
        <source>Start without countdown</source>
        <translation>Salida sin cuenta atrás</translation>
    </message>
    <message>
        <source>Add penalty &apos;C&apos; Table</source>
        <translation>Sumar penalización &apos;C&apos; Table</translation>
    </message>
    <message>
        <source>Set how to add penalty &apos;C&apos; Table</source>
        <translation>Fijar cómo sumar la penalización &apos;C&apos; Table</translation>
    </message>
    <message>
        <source>At the end</source>
        <translation>Al final</translation>
    </message>
    <message>
        <source>Immediately</source>
        <translation>Inmediatamente</translation>
    </message>
    <message>
        <source>Immediately as T.C.</source>
        <translation>Inmediatamente como T.C.</translation>
    </message>
    <message>
        <source>Penalty from Tolmar</source>
        <translation>Penalización de Tolmar</translation>
    </message>
    <message>
        <source>Point accuracy</source>
        <translation>Precisión puntos</translation>
    </message>
    <message>
        <source>Set the precision of points</source>
        <translation>Fijar la precisión de los puntos</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <source>Decimals</source>
        <translation>Decimales</translation>
    </message>
    <message>
        <source>Hundreds</source>
        <translation>Centésimas</translation>
    </message>
    <message>
        <source>Thousandth</source>
        <translation>Milésimas</translation>
    </message>
    <message>
        <source>Max athlete in rank</source>
        <translation>Máx. atletas en la clasificación</translation>
    </message>
    <message>
        <source>Ranking enabled</source>
        <translation>Clasificación activada</translation>
    </message>
    <message>
        <source>Set real time ranking enabled</source>
        <translation>Activar clasificación en tiempo real</translation>
    </message>
    <message>
        <source>Optimal Time [s]</source>
        <translation>Tiempo óptimo [s]</translation>
    </message>
    <message>
        <source>Set Optimal Time</source>
        <translation>Fijar tiempo óptimo</translation>
    </message>
    <message>
        <source>Tie mode</source>
        <translation>Modo de empate</translation>
    </message>
    <message>
        <source>Set the visualization mode when have same time</source>
        <translation>Fijar el modo de visualización con tiempos iguales</translation>
    </message>
    <message>
        <source>Different rank</source>
        <translation>Puesto diferente</translation>
    </message>
    <message>
        <source>Same rank</source>
        <translation>Mismo puesto</translation>
    </message>
    <message>
        <source>Same rank contiguous</source>
        <translation>Mismo puesto, consecutivo</translation>
    </message>
</context>
<context>
    <name>SettingsSimpleStopwatch</name>
    <message>
        <source>General Settings</source>
        <translation>Ajustes generales</translation>
    </message>
    <message>
        <source>Display Locked menu</source>
        <translation>Mostrar menú de bloqueados</translation>
    </message>
    <message>
        <source>Display locked event windows after opening the line</source>
        <translation>Mostrar ventanas de eventos bloqueados tras abrir la línea</translation>
    </message>
    <message>
        <source>Print only split time</source>
        <translation>Imprimir solo tiempo parcial</translation>
    </message>
    <message>
        <source>New race after first STOP</source>
        <translation>Nueva carrera tras el primer STOP</translation>
    </message>
    <message>
        <source>Print Time Of Day</source>
        <translation>Imprimir hora del día</translation>
    </message>
    <message>
        <source>New race after STOP</source>
        <translation>Nueva carrera tras STOP</translation>
    </message>
    <message>
        <source>LAP holdoff time [s]</source>
        <translation>Tiempo de bloqueo VUELTA [s]</translation>
    </message>
    <message>
        <source>Stop impulses after arrival</source>
        <translation>Impulsos de stop tras la llegada</translation>
    </message>
    <message>
        <source>Stop impulses after arrival number</source>
        <translation>Impulsos de stop tras la llegada número</translation>
    </message>
    <message>
        <source>START like STOP event</source>
        <translation>START como evento STOP</translation>
    </message>
    <message>
        <source>Print START time</source>
        <translation>Imprimir tiempo de START</translation>
    </message>
    <message>
        <source>Groups gap [s]</source>
        <translation>Diferencia entre grupos [s]</translation>
    </message>
    <message>
        <source>Print times at new race</source>
        <translation>Imprimir tiempos en nueva carrera</translation>
    </message>
    <message>
        <source>Print all net times at new race</source>
        <translation>Imprimir todos los tiempos netos en nueva carrera</translation>
    </message>
    <message>
        <source>Always in edit</source>
        <translation>Siempre en edición</translation>
    </message>
    <message>
        <source>Time to refresh list view [s]</source>
        <translation>Tiempo de actualización de la lista [s]</translation>
    </message>
    <message>
        <source>Time to refresh list view in seconds. 0 to disable it</source>
        <translation>Tiempo de actualización de la lista en segundos. 0 para desactivarlo</translation>
    </message>
    <message>
        <source>Tie mode</source>
        <translation>Modo de empate</translation>
    </message>
    <message>
        <source>Set the visualization mode when have same time</source>
        <translation>Fijar el modo de visualización con tiempos iguales</translation>
    </message>
    <message>
        <source>Different rank</source>
        <translation>Puesto diferente</translation>
    </message>
    <message>
        <source>Same rank</source>
        <translation>Mismo puesto</translation>
    </message>
    <message>
        <source>Same rank contiguous</source>
        <translation>Mismo puesto, consecutivo</translation>
    </message>
</context>
<context>
    <name>SettingsSwimming</name>
    <message>
        <source>Different rank</source>
        <translation>Puesto diferente</translation>
    </message>
    <message>
        <source>Same rank</source>
        <translation>Mismo puesto</translation>
    </message>
    <message>
        <source>Same rank contiguous</source>
        <translation>Mismo puesto, consecutivo</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Ajustes generales</translation>
    </message>
    <message>
        <source>Special length</source>
        <translation>Longitud especial</translation>
    </message>
    <message>
        <source>Special lengths</source>
        <translation>Longitudes especiales</translation>
    </message>
    <message>
        <source>Print Time of Day</source>
        <translation>Imprimir hora del día</translation>
    </message>
    <message>
        <source>Print skipped times</source>
        <translation>Imprimir tiempos omitidos</translation>
    </message>
    <message>
        <source>Print manual times</source>
        <translation>Imprimir tiempos manuales</translation>
    </message>
    <message>
        <source>Print times difference</source>
        <translation>Imprimir diferencia de tiempos</translation>
    </message>
    <message>
        <source>Complete official printout</source>
        <translation>Impresión oficial completa</translation>
    </message>
    <message>
        <source>Print manual times and differences in the ufficial printout</source>
        <translation>Imprimir tiempos manuales y diferencias en la impresión oficial</translation>
    </message>
    <message>
        <source>Advise difference [1/10s]</source>
        <translation>Aviso de diferencia [1/10s]</translation>
    </message>
    <message>
        <source>0 to disable it</source>
        <translation>0 para desactivarlo</translation>
    </message>
    <message>
        <source>Manual Impulse after [s]</source>
        <translation>Impulso manual tras [s]</translation>
    </message>
    <message>
        <source>Manual Impulse after seconds</source>
        <translation>Impulso manual tras segundos</translation>
    </message>
    <message>
        <source>Touchpad Impulse after [s]</source>
        <translation>Impulso de placa tras [s]</translation>
    </message>
    <message>
        <source>Touchpad Impulse after seconds</source>
        <translation>Impulso de placa tras segundos</translation>
    </message>
    <message>
        <source>Show athletes in delay on disp.</source>
        <translation>Atletas retrasados en marcador</translation>
    </message>
    <message>
        <source>Show athletes in delay on displayboard</source>
        <translation>Mostrar atletas retrasados en el marcador</translation>
    </message>
    <message>
        <source>Time to refresh list view [s]</source>
        <translation>Tiempo de actualización de la lista [s]</translation>
    </message>
    <message>
        <source>Time to refresh list view in seconds. 0 to disable it</source>
        <translation>Tiempo de actualización de la lista en segundos. 0 para desactivarlo</translation>
    </message>
    <message>
        <source>Events to current race</source>
        <translation>Eventos a la prueba actual</translation>
    </message>
    <message>
        <source>Assign events only to the current race</source>
        <translation>Asignar eventos solo a la prueba actual</translation>
    </message>
    <message>
        <source>Tie mode</source>
        <translation>Modo de empate</translation>
    </message>
    <message>
        <source>Set the visualization mode when have same time</source>
        <translation>Fijar el modo de visualización con tiempos iguales</translation>
    </message>
    <message>
        <source>False start from - [ms]</source>
        <translation>Salida falsa desde - [ms]</translation>
    </message>
    <message>
        <source>False start</source>
        <translation>Salida falsa</translation>
    </message>
    <message>
        <source>False start to + [ms]</source>
        <translation>Salida falsa hasta + [ms]</translation>
    </message>
    <message>
        <source>Enable Arm Start</source>
        <translation>Activar armado de salida</translation>
    </message>
    <message>
        <source>Enable the digital pin to drive the start system</source>
        <translation>Activar el pin digital para controlar el sistema de salida</translation>
    </message>
    <message>
        <source>Use special length</source>
        <translation>Usar longitud especial</translation>
    </message>
    <message>
        <source>Display Locked menu</source>
        <translation>Mostrar menú de bloqueados</translation>
    </message>
    <message>
        <source>Display locked event windows after opening the line</source>
        <translation>Mostrar ventanas de eventos bloqueados tras abrir la línea</translation>
    </message>
</context>
<context>
    <name>SignalOutput</name>
    <message>
        <source>Signal sent!</source>
        <translation>¡Señal enviada!</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Repetition</source>
        <translation>Repetición</translation>
    </message>
    <message>
        <source>Next minute</source>
        <translation>Minuto siguiente</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
</context>
<context>
    <name>SimpleStopwatchThread</name>
    <message>
        <source>Race</source>
        <translation>Carrera</translation>
    </message>
    <message>
        <source>DISTANCE</source>
        <translation>DISTANCIA</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Intento</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Serie</translation>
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
        <translation>Versión</translation>
    </message>
</context>
<context>
    <name>StartSynchro</name>
    <message>
        <source>Set Synchronization</source>
        <translation>Establecer sincronización</translation>
    </message>
    <message>
        <source>Modify time</source>
        <translation>Modificar hora</translation>
    </message>
    <message>
        <source>Confirm time</source>
        <translation>Confirmar hora</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>GPS &amp; Time Zone</source>
        <translation>GPS y zona horaria</translation>
    </message>
</context>
<context>
    <name>StartingList</name>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insertar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Exportar Excel</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Eliminar todo</translation>
    </message>
    <message>
        <source>Import Excel</source>
        <translation>Importar Excel</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>Buscar dorsal</translation>
    </message>
    <message>
        <source>Downl. Tavicor</source>
        <translation>Desc. Tavicor</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Buscar #</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>Error al introducir el tiempo</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>Error al introducir la fecha</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>Error al introducir la manga</translation>
    </message>
    <message>
        <source>Delete selected item</source>
        <translation>Eliminar el elemento seleccionado</translation>
    </message>
    <message>
        <source>Delete all items</source>
        <translation>Eliminar todos los elementos</translation>
    </message>
    <message>
        <source>Error in inserting bib number</source>
        <translation>Error al introducir el dorsal</translation>
    </message>
    <message>
        <source>This bib number already exist in the starting list</source>
        <translation>Este dorsal ya existe en la lista de salida</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>No encontrado</translation>
    </message>
    <message>
        <source>No group</source>
        <translation>Sin grupo</translation>
    </message>
    <message>
        <source>All groups</source>
        <translation>Todos los grupos</translation>
    </message>
    <message>
        <source>Error in inserting From number</source>
        <translation>Error al introducir el número inicial</translation>
    </message>
    <message>
        <source>Error in inserting To number</source>
        <translation>Error al introducir el número final</translation>
    </message>
    <message>
        <source>Error in inserting Increment</source>
        <translation>Error al introducir el incremento</translation>
    </message>
    <message>
        <source>Error in inserting Interval</source>
        <translation>Error al introducir el intervalo</translation>
    </message>
    <message>
        <source>Error in inserting Start time</source>
        <translation>Error al introducir la hora de salida</translation>
    </message>
    <message>
        <source>Error in inserting Start date</source>
        <translation>Error al introducir la fecha de salida</translation>
    </message>
    <message>
        <source>DONE!</source>
        <translation>¡HECHO!</translation>
    </message>
    <message>
        <source>Error to insert athlete in starting list</source>
        <translation>Error al insertar el atleta en la lista de salida</translation>
    </message>
    <message>
        <source>Bibo is not available yet</source>
        <translation>Bibo aún no está disponible</translation>
    </message>
    <message>
        <source>Gundersen is not available yet</source>
        <translation>Gundersen aún no está disponible</translation>
    </message>
    <message>
        <source>Error, please select a group</source>
        <translation>Error, seleccione un grupo</translation>
    </message>
    <message>
        <source>Downloading starting list</source>
        <translation>Descargando la lista de salida</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Archivo Excel exportado</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Error al exportar el archivo Excel</translation>
    </message>
    <message>
        <source>Import excel file done</source>
        <translation>Archivo Excel importado</translation>
    </message>
    <message>
        <source>Error to import excel file</source>
        <translation>Error al importar el archivo Excel</translation>
    </message>
    <message>
        <source>Export excel file is not available yet</source>
        <translation>La exportación a Excel aún no está disponible</translation>
    </message>
    <message>
        <source>Import excel file is not available yet</source>
        <translation>La importación desde Excel aún no está disponible</translation>
    </message>
    <message>
        <source>Send data to network</source>
        <translation>Datos enviados a la red</translation>
    </message>
</context>
<context>
    <name>StartingListDual</name>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insertar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Eliminar todo</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>Buscar dorsal</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>Buscar #</translation>
    </message>
    <message>
        <source>Total times</source>
        <translation>Tiempos totales</translation>
    </message>
    <message>
        <source>Run times</source>
        <translation>Tiempos de manga</translation>
    </message>
    <message>
        <source>Total T. Challenge</source>
        <translation>T. total reto</translation>
    </message>
    <message>
        <source>Run T. Challenge</source>
        <translation>T. manga reto</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>Error al introducir la manga</translation>
    </message>
    <message>
        <source>Delete selected item</source>
        <translation>Eliminar el elemento seleccionado</translation>
    </message>
    <message>
        <source>Delete all items</source>
        <translation>Eliminar todos los elementos</translation>
    </message>
    <message>
        <source>Error in inserting bib number</source>
        <translation>Error al introducir el dorsal</translation>
    </message>
    <message>
        <source>This bib number already exist in the starting list</source>
        <translation>Este dorsal ya existe en la lista de salida</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>No encontrado</translation>
    </message>
    <message>
        <source>No group</source>
        <translation>Sin grupo</translation>
    </message>
    <message>
        <source>All groups</source>
        <translation>Todos los grupos</translation>
    </message>
    <message>
        <source>Error in inserting From number</source>
        <translation>Error al introducir el número inicial</translation>
    </message>
    <message>
        <source>Error in inserting To number</source>
        <translation>Error al introducir el número final</translation>
    </message>
    <message>
        <source>Error in inserting Increment</source>
        <translation>Error al introducir el incremento</translation>
    </message>
    <message>
        <source>DONE!</source>
        <translation>¡HECHO!</translation>
    </message>
    <message>
        <source>Error to insert athlete in starting list</source>
        <translation>Error al insertar el atleta en la lista de salida</translation>
    </message>
    <message>
        <source>ATTENTION: some athletes have the same time</source>
        <translation>ATENCIÓN: algunos atletas tienen el mismo tiempo</translation>
    </message>
    <message>
        <source>Send data to network</source>
        <translation>Datos enviados a la red</translation>
    </message>
</context>
<context>
    <name>StartingListDualForm.ui</name>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Invert Tracks from Starting List</source>
        <translation>Invertir pistas según lista de salida</translation>
    </message>
    <message>
        <source>Invert Tracks from Ranking</source>
        <translation>Invertir pistas según clasificación</translation>
    </message>
    <message>
        <source>Invert Tracks and Ranking</source>
        <translation>Invertir pistas y clasificación</translation>
    </message>
    <message>
        <source>Extract winners</source>
        <translation>Extraer ganadores</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>FIS displayboard</source>
        <translation>Marcador FIS</translation>
    </message>
    <message>
        <source>Qualifications</source>
        <translation>Clasificatorias</translation>
    </message>
    <message>
        <source>Sixteenths</source>
        <translation>Dieciseisavos</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>Octavos</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>Cuartos</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>Semifinales</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>Finales</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Run number</source>
        <translation>Número de manga</translation>
    </message>
    <message>
        <source>Search Bib...</source>
        <translation>Buscar dorsal...</translation>
    </message>
    <message>
        <source>Search #...</source>
        <translation>Buscar #...</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtros</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Based on</source>
        <translation>Basado en</translation>
    </message>
    <message>
        <source>Referring to</source>
        <translation>Referido a</translation>
    </message>
    <message>
        <source>Referring to Run</source>
        <translation>Referido a manga</translation>
    </message>
    <message>
        <source>From number</source>
        <translation>Desde número</translation>
    </message>
    <message>
        <source>To number</source>
        <translation>Hasta número</translation>
    </message>
    <message>
        <source>Number increment</source>
        <translation>Incremento</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>StartingListForm.ui</name>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Bibo</source>
        <translation>Bibo</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Add time</source>
        <translation>Sumar tiempo</translation>
    </message>
    <message>
        <source>Gundersen</source>
        <translation>Gundersen</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Manga</translation>
    </message>
    <message>
        <source>Trial number</source>
        <translation>Número de prueba</translation>
    </message>
    <message>
        <source>Run number</source>
        <translation>Número de manga</translation>
    </message>
    <message>
        <source>Search Bib...</source>
        <translation>Buscar dorsal...</translation>
    </message>
    <message>
        <source>Search Number...</source>
        <translation>Buscar número...</translation>
    </message>
    <message>
        <source>Search #...</source>
        <translation>Buscar #...</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtros</translation>
    </message>
    <message>
        <source>Nr</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Dorsal</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Apellido</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Hora de salida</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Fecha salida</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Based on</source>
        <translation>Basado en</translation>
    </message>
    <message>
        <source>Total times</source>
        <translation>Tiempos totales</translation>
    </message>
    <message>
        <source>Run times</source>
        <translation>Tiempos de manga</translation>
    </message>
    <message>
        <source>Referring to Run</source>
        <translation>Referido a manga</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Invert first</source>
        <translation>Invertir primeros</translation>
    </message>
    <message>
        <source>Insertion limit</source>
        <translation>Límite de inserción</translation>
    </message>
    <message>
        <source>Max Time</source>
        <translation>Tiempo máx.</translation>
    </message>
    <message>
        <source>Add DNS</source>
        <translation>Añadir DNS</translation>
    </message>
    <message>
        <source>Add DNF</source>
        <translation>Añadir DNF</translation>
    </message>
    <message>
        <source>Add DSQ</source>
        <translation>Añadir DSQ</translation>
    </message>
    <message>
        <source>From number</source>
        <translation>Desde número</translation>
    </message>
    <message>
        <source>To number</source>
        <translation>Hasta número</translation>
    </message>
    <message>
        <source>Number increment</source>
        <translation>Incremento</translation>
    </message>
    <message>
        <source>Interval [s]</source>
        <translation>Intervalo [s]</translation>
    </message>
    <message>
        <source>Add Time</source>
        <translation>Sumar tiempo</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Hora de salida</translation>
    </message>
    <message>
        <source>Add Date</source>
        <translation>Sumar fecha</translation>
    </message>
    <message>
        <source>Start Date</source>
        <translation>Fecha salida</translation>
    </message>
    <message>
        <source>Start bib (0 = keep previous)</source>
        <translation>Dorsal inicial (0 = sin cambios)</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Main lines</source>
        <translation>Líneas principales</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Vuelta</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Meta</translation>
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
        <translation>Exportar Excel</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>Error al exportar el archivo Excel</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Archivo Excel exportado</translation>
    </message>
</context>
<context>
    <name>SubstituteBox</name>
    <message>
        <source>Substitute N.%1 with N.</source>
        <translation>Sustituir N.%1 por N.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>SwimmingScreenKeys</name>
    <message>
        <source>Annul Event</source>
        <translation>Anular evt.</translation>
    </message>
    <message>
        <source>Ann. TouchPad</source>
        <translation>Anul. placa</translation>
    </message>
    <message>
        <source>Ann. Manual</source>
        <translation>Anul. man.</translation>
    </message>
    <message>
        <source>Assign
Backup</source>
        <translation>Asignar
resp.</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Ausen.</translation>
    </message>
    <message>
        <source>Present</source>
        <translation>Presen.</translation>
    </message>
    <message>
        <source>Re-qualify</source>
        <translation>Recalif.</translation>
    </message>
    <message>
        <source>Disqualify</source>
        <translation>Descalif.</translation>
    </message>
    <message>
        <source>Abbandon</source>
        <translation>Retiro</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Desbl.</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Bloq</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Configure
Race</source>
        <translation>Config.
prueba</translation>
    </message>
    <message>
        <source>Configure
Session</source>
        <translation>Config.
sesión</translation>
    </message>
    <message>
        <source>Recover Start</source>
        <translation>Recup. salida</translation>
    </message>
    <message>
        <source>Change Rearm T.</source>
        <translation>Camb. T. rearm</translation>
    </message>
    <message>
        <source>Annul Race</source>
        <translation>Anul. pru.</translation>
    </message>
    <message>
        <source>Print Header</source>
        <translation>Impr. encab.</translation>
    </message>
    <message>
        <source>Start armed</source>
        <translation>Sal. armada</translation>
    </message>
    <message>
        <source>Start not armed</source>
        <translation>Sal. no armada</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Races List</source>
        <translation>Lista pru.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Impr.</translation>
    </message>
    <message>
        <source>Time
List</source>
        <translation>Ver
tpos</translation>
    </message>
    <message>
        <source>Time
Seq.</source>
        <translation>Sec.
tpos</translation>
    </message>
    <message>
        <source>Miss
List</source>
        <translation>Sin
Tpo.</translation>
    </message>
    <message>
        <source>Race
+ 1</source>
        <translation>Pru.
+ 1</translation>
    </message>
    <message>
        <source>Conf
Race</source>
        <translation>Conf
Pru.</translation>
    </message>
    <message>
        <source>Conf
Sess</source>
        <translation>Conf
Ses.</translation>
    </message>
    <message>
        <source>Race
List</source>
        <translation>Lista
pr.</translation>
    </message>
    <message>
        <source>Official</source>
        <translation>Oficial</translation>
    </message>
    <message>
        <source>Heats</source>
        <translation>Ser.</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Official+Lap</source>
        <translation>Oficial+Vta</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Cop.</translation>
    </message>
    <message>
        <source>Manuals</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Fin</translation>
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
        <translation>Error al introducir el tiempo</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>Error al introducir la fecha</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Modify time</source>
        <translation>Modificar hora</translation>
    </message>
    <message>
        <source>Confirm time</source>
        <translation>Confirmar hora</translation>
    </message>
    <message>
        <source>START to synchronize</source>
        <translation>START para sincronizar</translation>
    </message>
    <message>
        <source>SYNCHRONIZATION DONE!</source>
        <translation>¡SINCRONIZACIÓN REALIZADA!</translation>
    </message>
    <message>
        <source>ERROR TO SYNCHRONIZE!</source>
        <translation>¡ERROR DE SINCRONIZACIÓN!</translation>
    </message>
</context>
<context>
    <name>SystemStatus</name>
    <message>
        <source>System Status</source>
        <translation>Estado del sistema</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batería</translation>
    </message>
    <message>
        <source>Voltage [mV]:</source>
        <translation>Tensión [mV]:</translation>
    </message>
    <message>
        <source>Current [mA]:</source>
        <translation>Corriente [mA]:</translation>
    </message>
    <message>
        <source>Charge current [mA]:</source>
        <translation>Corriente de carga [mA]:</translation>
    </message>
    <message>
        <source>Charge count:</source>
        <translation>Ciclos de carga:</translation>
    </message>
    <message>
        <source>Calibration:</source>
        <translation>Calibración:</translation>
    </message>
    <message>
        <source>Power supply</source>
        <translation>Alimentación</translation>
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
        <translation>Batería [°C]:</translation>
    </message>
    <message>
        <source>Battery IC [°C]:</source>
        <translation>CI de batería [°C]:</translation>
    </message>
    <message>
        <source>Show CPU temp:</source>
        <translation>Mostrar temp. CPU:</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibración</translation>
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
        <translation>Ajustes del reloj de salida</translation>
    </message>
    <message>
        <source>Mode %1</source>
        <translation>Modo %1</translation>
    </message>
    <message>
        <source>All off</source>
        <translation>Todo apagado</translation>
    </message>
    <message>
        <source>Only red</source>
        <translation>Solo rojo</translation>
    </message>
    <message>
        <source>Blinking red</source>
        <translation>Rojo intermitente</translation>
    </message>
    <message>
        <source>All on</source>
        <translation>Todo encendido</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Cuenta atrás</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>Marcador</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>One time</source>
        <translation>Una vez</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Date format</source>
        <translation>Formato de fecha</translation>
    </message>
    <message>
        <source>Time format</source>
        <translation>Formato de hora</translation>
    </message>
    <message>
        <source>Display mode</source>
        <translation>Modo de pantalla</translation>
    </message>
    <message>
        <source>Visualization mode</source>
        <translation>Modo de visualización</translation>
    </message>
    <message>
        <source>High contrast</source>
        <translation>Alto contraste</translation>
    </message>
    <message>
        <source>Tap handler</source>
        <translation>Función de toque</translation>
    </message>
    <message>
        <source>Show time of day</source>
        <translation>Mostrar la hora del día</translation>
    </message>
    <message>
        <source>Advise false start</source>
        <translation>Avisar salida falsa</translation>
    </message>
    <message>
        <source>Auto create start</source>
        <translation>Crear salida automáticamente</translation>
    </message>
    <message>
        <source>Visual. with disabled sequence</source>
        <translation>Visual. con secuencia desactivada</translation>
    </message>
    <message>
        <source>Skip event if light is off</source>
        <translation>Omitir el evento si el semáforo está apagado</translation>
    </message>
    <message>
        <source>Restart with next minute</source>
        <translation>Reiniciar con el minuto siguiente</translation>
    </message>
    <message>
        <source>False start delay</source>
        <translation>Retardo de salida falsa</translation>
    </message>
    <message>
        <source>Loudspeaker volume</source>
        <translation>Volumen del altavoz</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Apagado</translation>
    </message>
    <message>
        <source>Power save time</source>
        <translation>Tiempo de ahorro de energía</translation>
    </message>
    <message>
        <source>Brightness mode</source>
        <translation>Modo de brillo</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>Time colour</source>
        <translation>Color de la hora</translation>
    </message>
    <message>
        <source>GPS enabled</source>
        <translation>GPS activado</translation>
    </message>
    <message>
        <source>GPS sync mode</source>
        <translation>Modo de sincronización GPS</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Zona horaria</translation>
    </message>
    <message>
        <source>GPS status</source>
        <translation>Estado GPS</translation>
    </message>
    <message>
        <source>Wait for the start clock&apos;s settings</source>
        <translation>Espere los ajustes del reloj de salida</translation>
    </message>
    <message>
        <source>%1 satellites</source>
        <translation>%1 satélites</translation>
    </message>
</context>
<context>
    <name>TestRadio</name>
    <message>
        <source>Ready to receive...</source>
        <translation>Listo para recibir...</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Cerrado</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abierto</translation>
    </message>
    <message>
        <source>Different radio channel!</source>
        <translation>¡Canal de radio diferente!</translation>
    </message>
    <message>
        <source>Actual channel: </source>
        <translation>Canal actual: </translation>
    </message>
    <message>
        <source>Device ID: %1 Signal: %2%</source>
        <translation>ID dispositivo: %1 Señal: %2%</translation>
    </message>
    <message>
        <source>Number: %1 </source>
        <translation>Número: %1 </translation>
    </message>
    <message>
        <source>Penalty: %1 </source>
        <translation>Penalización: %1 </translation>
    </message>
    <message>
        <source>Battery: %1% LowBattery: %2</source>
        <translation>Batería: %1% Batería baja: %2</translation>
    </message>
    <message>
        <source>Green Banana Jack: %1</source>
        <translation>Borne banana verde: %1</translation>
    </message>
    <message>
        <source>Red Banana Jack: %1</source>
        <translation>Borne banana rojo: %1</translation>
    </message>
    <message>
        <source>LowBattery: %1</source>
        <translation>Batería baja: %1</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Logical Ch.</source>
        <translation>Canal lóg.</translation>
    </message>
</context>
<context>
    <name>TestSynchro</name>
    <message>
        <source>Impulse received</source>
        <translation>Impulso recibido</translation>
    </message>
    <message>
        <source>Waiting for START impulse...</source>
        <translation>Esperando impulso de START...</translation>
    </message>
</context>
<context>
    <name>TestTouch</name>
    <message>
        <source>Test touch: </source>
        <translation>Prueba táctil: </translation>
    </message>
    <message>
        <source>The touchscreen is disabled and will be re-enabled</source>
        <translation>La pantalla táctil está desactivada y se volverá a activar</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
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
        <translation>Anular</translation>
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
        <translation>Recup.</translation>
    </message>
</context>
<context>
    <name>TrialListSwimmingForm.ui</name>
    <message>
        <source>Search...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Pru.</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Long.</translation>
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
        <translation>Est.</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Ser.</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Salidos</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Llegados</translation>
    </message>
    <message>
        <source>Printed</source>
        <translation>Impreso</translation>
    </message>
    <message>
        <source>No races</source>
        <translation>No hay pruebas</translation>
    </message>
</context>
<context>
    <name>UploadData</name>
    <message>
        <source>Upload data from PC</source>
        <translation>Cargar datos desde el PC</translation>
    </message>
    <message>
        <source>Ready to receive...</source>
        <translation>Listo para recibir...</translation>
    </message>
</context>
<context>
    <name>VersionType</name>
    <message>
        <source>Version Type</source>
        <translation>Tipo de versión</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Estándar</translation>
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
        <translation>Estado</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Select network</source>
        <translation>Seleccionar red</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Disable touch</source>
        <translation>Desactivar táctil</translation>
    </message>
    <message>
        <source>Enable touch</source>
        <translation>Activar táctil</translation>
    </message>
    <message>
        <source>Select the operation</source>
        <translation>Seleccione la operación</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Touchscreen Test</source>
        <translation>Prueba de pantalla táctil</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Quit from QivPro</source>
        <translation>Salir de QivPro</translation>
    </message>
    <message>
        <source>Quit from Timing Menu</source>
        <translation>Salir del menú de cronometraje</translation>
    </message>
    <message>
        <source>RETURN TO CURRENT RACE</source>
        <translation>VOLVER A LA CARRERA ACTUAL</translation>
    </message>
    <message>
        <source>SELECT AN OPTION</source>
        <translation>SELECCIONE UNA OPCIÓN</translation>
    </message>
    <message>
        <source>!!QivPro internal temperature is high!!</source>
        <translation>!!Temperatura interna de QivPro elevada!!</translation>
    </message>
    <message>
        <source>!!QivPro is in low battery!!</source>
        <translation>!!Batería de QivPro baja!!</translation>
    </message>
    <message>
        <source>New Release</source>
        <translation>Nueva versión</translation>
    </message>
    <message>
        <source>WAIT PLEASE (ESC to quit)</source>
        <translation>ESPERE, POR FAVOR (ESC para salir)</translation>
    </message>
    <message>
        <source>WAIT PLEASE</source>
        <translation>ESPERE, POR FAVOR</translation>
    </message>
    <message>
        <source>Temp: </source>
        <translation>Temp: </translation>
    </message>
    <message>
        <source>CURRENT RACE</source>
        <translation>CARRERA ACTUAL</translation>
    </message>
    <message>
        <source>Recall last race </source>
        <translation>Recuperar última carrera </translation>
    </message>
</context>
</TS>

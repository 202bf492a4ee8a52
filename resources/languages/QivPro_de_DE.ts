<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Kx::Qiv3::Dal_QxORM</name>
    <message>
        <source>DB pool already open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Application</name>
    <message>
        <source>Radio %1 in low battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!!!ATTENTION Radio %1 INTERRUPTED!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line  Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line  Lap  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line  Stop </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line  Aux  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key   Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key   Lap  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key   Stop </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key   Aux  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto  Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyb. Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyb. Lap  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyb. Stop </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system will reboot. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system has not been synchronized
Do you want synchronize now?</source>
        <translation type="unfinished"></translation>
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
        <source>Parallel Slalom</source>
        <translation>Parallelslalom</translation>
    </message>
    <message>
        <source>Dual Timer</source>
        <translation>Doppel-Timer</translation>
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
</context>
<context>
    <name>Kx::Qiv3::UI::DateTime</name>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Days</source>
        <translation type="unfinished"></translation>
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
    <name>Kx::Qiv3::UI::SystemHw</name>
    <message>
        <source>Calibration is not allowed in emulator mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error deactivating battery calibration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Utils</name>
    <message>
        <source>Number %u not assigned  !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single Starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group Starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PC-Online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple Stopwatch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Jumping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parallel Slalom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dual Timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Training Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vintage Cars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vintage Cars Training</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopwatch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>START</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPD</source>
        <comment>StartPad</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MISS G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COUNTD</source>
        <comment>Countdown</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MANUAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LAP G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AUX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STOP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STA</source>
        <comment>START, max 3 letters</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIG</source>
        <comment>Missed gate, max 3 letters</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CND</source>
        <comment>Countdown</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAN</source>
        <comment>MANUAL, max 3 letters</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L G</source>
        <comment>LAP GENERIC, max 3 letters</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STO</source>
        <comment>START, max 3 letters</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M</source>
        <comment>Manual</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T%1</source>
        <comment>Tube</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TR</source>
        <comment>Trial</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T</source>
        <comment>Trial, max 1 letter</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L</source>
        <comment>Lap, max 1 letter</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tube</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

-- Race database of the timing program: one file per race.
-- Schema version 1.24.0. This script creates the whole schema of a new file:
-- its tables, seed rows, indexes, triggers and view, in one transaction.
-- Statements end with a semicolon at the end of a line; the body of a
-- change-log or history trigger is closed by an END; line of its own.
--
-- Tables:
--   Synchronizationes
--   Softwares
--   Rankings
--   Programs
--   Logs
--   HistoricalPoints
--   HistoricalEvents
--   Configurations
--   Races
--   Events
--   DualTimerItems
--   Displayboards
--   RunDefinitions
--   NextTos
--   Settings
--   Groups
--   GroupBibs
--   Points
--   ChangeLogs
--   Athletes
--   StartingLists
--   StartingListRelays

SELECT 1;
PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
CREATE TABLE [Synchronizationes] (
  [idSynchronization] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL
, [Origin] bigint NOT NULL
, [Timestamp] bigint NOT NULL
, [Offset] bigint NULL
, [SourceOrigin] bigint NULL
);
CREATE TABLE [Softwares] (
  [idSoftware] uniqueidentifier NOT NULL
, [SoftwareName] text NOT NULL
, [MajorVersion] bigint NOT NULL
, [MinorVersion] bigint NOT NULL
, [RevisionVersion] bigint NOT NULL
, [BuildVersion] bigint NOT NULL
, CONSTRAINT [sqlite_autoindex_Softwares_1] PRIMARY KEY ([idSoftware])
);
CREATE TABLE [Rankings] (
  [idRanking] uniqueidentifier NOT NULL
, [idRankingSet] uniqueidentifier NOT NULL
, [BibNumber] bigint NOT NULL
, [Run] bigint NOT NULL
, [LogicalChannel] bigint NOT NULL
, [Heat] bigint NULL
, [Sex] text NULL
, [Category] text NULL
, [Challenge] bigint NULL
, [RankingGroup] bigint NULL
, [Lap] bigint DEFAULT (0) NOT NULL
, [Penalty] double DEFAULT (0) NOT NULL
, [NetTime] bigint DEFAULT (0) NOT NULL
, [EventTime] bigint DEFAULT (0) NOT NULL
, [EventIndex] bigint NULL
, [RankingFlag] bigint DEFAULT (0) NOT NULL
, [Flag] bigint DEFAULT (0) NOT NULL
, [RankingPenalty] double DEFAULT (0) NOT NULL
, [RankingNetTime] bigint DEFAULT (0) NOT NULL
, CONSTRAINT [sqlite_autoindex_Rankings_1] PRIMARY KEY ([idRanking])
);
CREATE TABLE [Programs] (
  [idProgram] text NOT NULL
, [RowIndex] bigint NULL
, [ProgramName] text NOT NULL
, CONSTRAINT [sqlite_autoindex_Programs_1] PRIMARY KEY ([idProgram])
);
CREATE TABLE [Logs] (
  [idLog] uniqueidentifier NOT NULL
, [Severity] int NULL
, [Username] nvarchar(20) NOT NULL COLLATE NOCASE
, [Operation] nvarchar(50) NOT NULL COLLATE NOCASE
, [LogDate] datetime NOT NULL
, [EntityType] nvarchar(50) NULL COLLATE NOCASE
, [Message] ntext NULL
, CONSTRAINT [sqlite_autoindex_Logs_1] PRIMARY KEY ([idLog])
);
CREATE TABLE [HistoricalPoints] (
  [id] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL
, [Timestamp] timestamp DEFAULT (CURRENT_TIMESTAMP) NOT NULL
, [idPoint] uniqueidentifier NOT NULL
, [idRace] uniqueidentifier NOT NULL
, [RowIndex] bigint NOT NULL
, [BibNumber] bigint NULL
, [Run] bigint NULL
, [LogicCh] bigint NULL
, [Judge] bigint NULL
, [Flag] bigint NULL
, [Value] double NULL
, [Extra] text NULL
);
CREATE TABLE [HistoricalEvents] (
  [id] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL
, [Timestamp] timestamp DEFAULT (CURRENT_TIMESTAMP) NOT NULL
, [idEvent] uniqueidentifier NOT NULL
, [idRace] uniqueidentifier NOT NULL
, [LastModifiedDate] bigint NOT NULL
, [RowIndex] bigint NOT NULL
, [BibNumber] bigint NOT NULL
, [Run] bigint NOT NULL
, [Ticks] bigint NULL
, [TicksAux] bigint NULL
, [PhysicalChannel] bigint NOT NULL
, [LogicalChannel] bigint NOT NULL
, [Penalty] double NULL
, [RadioSpeed] bigint NULL
, [Aux] bigint NULL
, [Flag] bigint NOT NULL
, [TimeCorrection] bigint NULL
, [Extra] text NULL
, [Aux2] bigint NULL
, [DeviceId] bigint NULL
, [X] double NULL
, [Y] double NULL
, [Z] double NULL
, [idSync] bigint NULL
, [SyncOrigin] bigint NULL
, [DeviceType] text NULL
, [DeviceSerialNumber] text NULL
, [DeviceVersionNumber] text NULL
);
CREATE TABLE [Configurations] (
  [idConfiguration] text NOT NULL
, [idProgram] text NOT NULL
, [RowIndex] bigint NOT NULL
, [ConfigurationName] text NOT NULL
, [VersionType] bigint DEFAULT (0) NOT NULL
, CONSTRAINT [sqlite_autoindex_Configurations_1] PRIMARY KEY ([idConfiguration])
, CONSTRAINT [FK_Configurations_0_0] FOREIGN KEY ([idProgram]) REFERENCES [Programs] ([idProgram]) ON DELETE NO ACTION ON UPDATE NO ACTION
);
CREATE TABLE [Races] (
  [idRace] uniqueidentifier NOT NULL
, [idConfiguration] text NOT NULL
, [Category] text NULL
, [RaceName] text NOT NULL
, [Sex] text NULL
, [RaceDate] datetime NULL
, [Place] text NULL
, [SessionId] text NULL
, [Operator] text NULL
, CONSTRAINT [sqlite_autoindex_Races_1] PRIMARY KEY ([idRace])
, CONSTRAINT [FK_Races_0_0] FOREIGN KEY ([idConfiguration]) REFERENCES [Configurations] ([idConfiguration]) ON DELETE NO ACTION ON UPDATE NO ACTION
);
CREATE TABLE [Events] (
  [idEvent] uniqueidentifier NOT NULL
, [idRace] uniqueidentifier NOT NULL
, [LastModifiedDate] bigint DEFAULT (0) NOT NULL
, [RowIndex] bigint NOT NULL
, [BibNumber] bigint NOT NULL
, [Run] bigint NOT NULL
, [Ticks] bigint NULL
, [TicksAux] bigint NULL
, [PhysicalChannel] bigint NOT NULL
, [LogicalChannel] bigint NOT NULL
, [Penalty] double NULL
, [RadioSpeed] bigint NULL
, [Aux] bigint NULL
, [Flag] bigint NOT NULL
, [TimeCorrection] bigint NULL
, [Extra] text NULL
, [Aux2] bigint NULL
, [DeviceId] bigint NULL
, [X] double NULL
, [Y] double NULL
, [Z] double NULL
, [idSync] bigint NULL
, [SyncOrigin] bigint NULL
, [DeviceType] text NULL
, [DeviceSerialNumber] text NULL
, [DeviceVersionNumber] text NULL
, CONSTRAINT [sqlite_autoindex_Events_1] PRIMARY KEY ([idEvent])
, CONSTRAINT [FK_Events_0_0] FOREIGN KEY ([idRace]) REFERENCES [Races] ([idRace]) ON DELETE CASCADE ON UPDATE NO ACTION
);
CREATE TABLE [DualTimerItems] (
  [idDualTimerItem] uniqueidentifier NOT NULL
, [idRace] uniqueidentifier NOT NULL
, [QueueIndex] int NOT NULL
, [RowIndex] int NOT NULL
, [ItemIndex] int NOT NULL
, [StartTimerValue] int NOT NULL
, [TimerValue] int NOT NULL
, [IsArrived] bool NOT NULL
, CONSTRAINT [sqlite_autoindex_DualTimerItems_1] PRIMARY KEY ([idDualTimerItem])
, CONSTRAINT [FK_DualTimerItems_0_0] FOREIGN KEY ([idRace]) REFERENCES [Races] ([idRace]) ON DELETE CASCADE ON UPDATE NO ACTION
);
CREATE TABLE [Displayboards] (
  [idDisplayboard] uniqueidentifier NOT NULL
, [idRace] uniqueidentifier NOT NULL
, [RowIndex] bigint NOT NULL
, [DisplayboardIndex] bigint NOT NULL
, [IPAddress] text NULL
, [Data] bigint NULL
, CONSTRAINT [sqlite_autoindex_Displayboards_1] PRIMARY KEY ([idDisplayboard])
, CONSTRAINT [FK_Displayboards_0_0] FOREIGN KEY ([idRace]) REFERENCES [Races] ([idRace]) ON DELETE CASCADE ON UPDATE NO ACTION
);
CREATE TABLE [RunDefinitions] (
  [idRunDefinition] uniqueidentifier NOT NULL
, [idRace] uniqueidentifier NOT NULL
, [Run] bigint NOT NULL
, [Heat] bigint NULL
, [RaceLength] bigint NULL
, [EventName] text NULL
, [Sex] text NULL
, [Style] text NULL
, [Category] text NULL
, [IsRelay] bit NULL
, [Lane1] bigint NULL
, [Lane2] bigint NULL
, [Lane3] bigint NULL
, [Lane4] bigint NULL
, [Lane5] bigint NULL
, [Lane6] bigint NULL
, [Lane7] bigint NULL
, [Lane8] bigint NULL
, [Lane9] bigint NULL
, [Lane10] bigint NULL
, [StartTime] text NULL
, [Note] text NULL
, [Extra] text NULL
, CONSTRAINT [sqlite_autoindex_RunDefinitions_1] PRIMARY KEY ([idRunDefinition])
, CONSTRAINT [FK_RunDefinitions_0_0] FOREIGN KEY ([idRace]) REFERENCES [Races] ([idRace]) ON DELETE CASCADE ON UPDATE NO ACTION
);
CREATE TABLE [NextTos] (
  [idNextTo] uniqueidentifier NOT NULL
, [idRace] uniqueidentifier NOT NULL
, [RowIndex] bigint NOT NULL
, [BibNumber] bigint NOT NULL
, [Run] bigint NOT NULL
, [LogicalChannel] bigint NOT NULL
, [idEvent] uniqueidentifier NULL
, [Flag] bigint NULL
, [Ticks] bigint NULL
, CONSTRAINT [sqlite_autoindex_NextTos_1] PRIMARY KEY ([idNextTo])
, CONSTRAINT [FK_NextTos_0_0] FOREIGN KEY ([idRace]) REFERENCES [Races] ([idRace]) ON DELETE CASCADE ON UPDATE NO ACTION
, CONSTRAINT [FK_NextTos_1_0] FOREIGN KEY ([idEvent]) REFERENCES [Events] ([idEvent]) ON DELETE CASCADE ON UPDATE NO ACTION
);
CREATE TABLE [Settings] (
  [idSetting] uniqueidentifier NOT NULL
, [idRace] uniqueidentifier NOT NULL
, [ParameterName] text NOT NULL
, [DataValue] text NOT NULL
, CONSTRAINT [sqlite_autoindex_Settings_1] PRIMARY KEY ([idSetting])
, CONSTRAINT [FK_Settings_0_0] FOREIGN KEY ([idRace]) REFERENCES [Races] ([idRace]) ON DELETE CASCADE ON UPDATE NO ACTION
);
CREATE TABLE [Groups] (
  [idGroup] uniqueidentifier NOT NULL
, [idRace] uniqueidentifier NOT NULL
, [Run] bigint NOT NULL
, [GroupIndex] bigint NOT NULL
, [GroupName] text NULL
, [StartTime] datetime NULL
, [IsStartGroup] bit NULL
, [TotalLaps] bigint NULL
, [Header] bigint NULL
, CONSTRAINT [sqlite_autoindex_Groups_1] PRIMARY KEY ([idGroup])
, CONSTRAINT [FK_Groups_0_0] FOREIGN KEY ([idRace]) REFERENCES [Races] ([idRace]) ON DELETE CASCADE ON UPDATE NO ACTION
);
CREATE TABLE [GroupBibs] (
  [idGroupBib] uniqueidentifier NOT NULL
, [idGroup] uniqueidentifier NOT NULL
, [BibFrom] bigint NOT NULL
, [BibTo] bigint NOT NULL
, CONSTRAINT [sqlite_autoindex_GroupBibs_1] PRIMARY KEY ([idGroupBib])
, CONSTRAINT [FK_GroupBibs_0_0] FOREIGN KEY ([idGroup]) REFERENCES [Groups] ([idGroup]) ON DELETE CASCADE ON UPDATE NO ACTION
);
CREATE TABLE [Points] (
  [idPoint] uniqueidentifier NOT NULL
, [idRace] uniqueidentifier NOT NULL
, [RowIndex] bigint NOT NULL
, [BibNumber] bigint NULL
, [Run] bigint NULL
, [LogicCh] bigint NULL
, [Judge] bigint NULL
, [Flag] bigint NULL
, [Value] double NULL
, [Extra] text NULL
, CONSTRAINT [sqlite_autoindex_Points_1] PRIMARY KEY ([idPoint])
, CONSTRAINT [FK_Points_0_0] FOREIGN KEY ([idRace]) REFERENCES [Races] ([idRace]) ON DELETE CASCADE ON UPDATE NO ACTION
);
CREATE TABLE [ChangeLogs] (
  [id] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL
, [Timestamp] timestamp DEFAULT (CURRENT_TIMESTAMP) NOT NULL
, [idEntity] uniqueidentifier NOT NULL
, [TableName] text NOT NULL
, [ColumnName] text NOT NULL
, [OldValue] text NULL
, [NewValue] text NULL
);
CREATE TABLE [Athletes] (
  [idAthlete] uniqueidentifier NOT NULL
, [idRace] uniqueidentifier NOT NULL
, [BibNumber] bigint NULL
, [Surname] text NULL
, [Name] text NULL
, [AuxiliaryName] text NULL
, [Nation] text NULL
, [Sex] text NULL
, [BirthDate] text NULL
, [Category] text NULL
, [GroupName] text NULL
, [Club] text NULL
, [Code] text NULL
, [Notes] text NULL
, CONSTRAINT [sqlite_autoindex_Athletes_1] PRIMARY KEY ([idAthlete])
, CONSTRAINT [FK_Athletes_0_0] FOREIGN KEY ([idRace]) REFERENCES [Races] ([idRace]) ON DELETE CASCADE ON UPDATE NO ACTION
);
CREATE TABLE [StartingLists] (
  [idStartingList] uniqueidentifier NOT NULL
, [idRace] uniqueidentifier NOT NULL
, [idAthlete] uniqueidentifier NULL
, [BibNumber] bigint NULL
, [Run] bigint NULL
, [Heat] bigint NULL
, [Lane] bigint NULL
, [RowIndex] bigint NULL
, [Notes] text NULL
, [StartTime] datetime NULL
, [Gap] datetime NULL
, [Aux] bigint NULL
, [Reference] bigint NULL
, CONSTRAINT [sqlite_autoindex_StartingLists_1] PRIMARY KEY ([idStartingList])
, CONSTRAINT [FK_StartingLists_0_0] FOREIGN KEY ([idAthlete]) REFERENCES [Athletes] ([idAthlete]) ON DELETE CASCADE ON UPDATE NO ACTION
, CONSTRAINT [FK_StartingLists_1_0] FOREIGN KEY ([idRace]) REFERENCES [Races] ([idRace]) ON DELETE CASCADE ON UPDATE NO ACTION
);
CREATE TABLE [StartingListRelays] (
  [idStartingListRelay] uniqueidentifier NOT NULL
, [idStartingList] uniqueidentifier NOT NULL
, [idAthlete] uniqueidentifier NOT NULL
, CONSTRAINT [sqlite_autoindex_StartingListRelays_1] PRIMARY KEY ([idStartingListRelay])
, CONSTRAINT [FK_StartingListRelays_0_0] FOREIGN KEY ([idStartingList]) REFERENCES [StartingLists] ([idStartingList]) ON DELETE CASCADE ON UPDATE NO ACTION
, CONSTRAINT [FK_StartingListRelays_1_0] FOREIGN KEY ([idAthlete]) REFERENCES [Athletes] ([idAthlete]) ON DELETE CASCADE ON UPDATE NO ACTION
);
INSERT INTO [Softwares] ([idSoftware],[SoftwareName],[MajorVersion],[MinorVersion],[RevisionVersion],[BuildVersion]) VALUES (
'f96176d5-c8bd-425b-8642-eb7dfe617b48','QivDB',1,24,0,0);
INSERT INTO [Programs] ([idProgram],[RowIndex],[ProgramName]) VALUES (
'AS',8,'Vintage Cars');
INSERT INTO [Programs] ([idProgram],[RowIndex],[ProgramName]) VALUES (
'DT',9,'Dual Timer');
INSERT INTO [Programs] ([idProgram],[RowIndex],[ProgramName]) VALUES (
'GS',2,'Group Start');
INSERT INTO [Programs] ([idProgram],[RowIndex],[ProgramName]) VALUES (
'PC',7,'PC-Online');
INSERT INTO [Programs] ([idProgram],[RowIndex],[ProgramName]) VALUES (
'PS',4,'Parallel Slalom');
INSERT INTO [Programs] ([idProgram],[RowIndex],[ProgramName]) VALUES (
'SI',1,'Single Start');
INSERT INTO [Programs] ([idProgram],[RowIndex],[ProgramName]) VALUES (
'SJ',5,'Show Jumping');
INSERT INTO [Programs] ([idProgram],[RowIndex],[ProgramName]) VALUES (
'SS',3,'Simple Stopwatch');
INSERT INTO [Programs] ([idProgram],[RowIndex],[ProgramName]) VALUES (
'SW',6,'Swimming');
INSERT INTO [Programs] ([idProgram],[RowIndex],[ProgramName]) VALUES (
'TL',9,'Training Light');
INSERT INTO [Programs] ([idProgram],[RowIndex],[ProgramName]) VALUES (
'VT',10,'Vintage cars Training');
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'AS_A1','AS',2,'Vintage cars - Single tube',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'AS_AS','AS',1,'Vintage cars',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'DT_CY','DT',1,'Cycling',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'DT_RA','DT',4,'Rally',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'DT_SK','DT',2,'Skating',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'DT_SQ','DT',3,'Skating Quad',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'GS_CY','GS',6,'Cycling',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'GS_EN','GS',3,'Endurance',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'GS_GE','GS',4,'Generic',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'GS_MA','GS',1,'Marathon',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'GS_NS','GS',2,'Nordic Ski',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'GS_RE','GS',5,'Relay',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'PC_A1','PC',4,'Vintage cars - Single tube',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'PC_AS','PC',3,'Vintage cars - Multi tubes',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'PC_BI','PC',2,'PC-ONLINE with bib numbers',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'PC_SA','PC',5,'Start',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'PC_ST','PC',1,'PC-ONLINE Standard',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'PS_AS','PS',2,'Alpine Ski',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'PS_DR','PS',6,'Dragster',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'PS_RA','PS',3,'Rally',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'PS_RE','PS',5,'Relay',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'PS_RS','PS',4,'Rock Speed',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'PS_SN','PS',1,'Snowboard',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SI_AS','SI',1,'Alpine Ski',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SI_CY','SI',7,'Cycling track individual',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SI_EN','SI',3,'Endurance',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SI_NS','SI',2,'Nordic Ski',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SI_PU','SI',6,'Pursuit(Gundersen)',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SI_RE','SI',5,'Relay',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SI_TR','SI',4,'Training',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SI_TW','SI',1,'Speed/Vovida',1);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SJ_AP','SJ',1,'Airplane',1);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SJ_SJ','SJ',1,'Show Jumping',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SS_AB','SS',2,'Athletics with bib numbers',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SS_AT','SS',1,'Athletic',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SS_BA','SS',1,'Baloon',1);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SS_CA','SS',4,'Carving',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SS_CO','SS',5,'Countdown',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SS_CY','SS',8,'Cycling',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SS_IP','SS',9,'Hippodromes',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SS_MO','SS',6,'Motorsport',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SS_PL','SS',7,'Playtime',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SS_RE','SS',3,'Relay',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SW_A1','SW',2,'Automatic 1 side',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SW_A2','SW',3,'Automatic 2 sides',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SW_AS','SW',4,'Automatic 2 sides + Start',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SW_CL','SW',9,'Climbing',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SW_M3','SW',5,'3 Manual 1 side',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SW_M6','SW',6,'3 Manual 2 sides',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SW_MA','SW',1,'Manual',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SW_RN','SW',8,'Rowing no numbers',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'SW_RO','SW',7,'Rowing',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'TL_RA','TL',2,'Race',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'TL_TR','TL',1,'Training',0);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'VT_RA','VT',2,'Race',2);
INSERT INTO [Configurations] ([idConfiguration],[idProgram],[RowIndex],[ConfigurationName],[VersionType]) VALUES (
'VT_TR','VT',1,'Training',2);
CREATE INDEX [idxRankings] ON [Rankings] ([idRankingSet] ASC, [LogicalChannel] ASC, [RankingGroup] ASC, [Run] DESC, [RankingFlag] ASC, [Lap] ASC, [Penalty] DESC, [NetTime] ASC);
CREATE INDEX [idxRankings2] ON [Rankings] ([idRankingSet] ASC, [LogicalChannel] ASC, [RankingGroup] ASC, [Run] DESC, [RankingFlag] ASC, [Lap] ASC, [Penalty] ASC, [NetTime] ASC);
CREATE UNIQUE INDEX [idxDualTimerItems] ON [DualTimerItems] ([idRace] ASC, [ItemIndex] ASC);
CREATE UNIQUE INDEX [idxSettings] ON [Settings] ([idRace] ASC, [ParameterName] ASC);
CREATE UNIQUE INDEX [idxGroups] ON [Groups] ([idRace] ASC, [Run] ASC, [GroupIndex] ASC);
CREATE UNIQUE INDEX [idxStartingLists] ON [StartingLists] ([idRace] ASC, [Run] ASC, [BibNumber] ASC);
CREATE TRIGGER [PointsChangeLogsUpdateJudge] BEFORE UPDATE OF [Judge] ON [Points]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES ([new].[idPoint],'Points','Judge',[old].[Judge],[new].[Judge]);
END;
CREATE TRIGGER [PointsChangeLogsUpdateBibNumber] BEFORE UPDATE OF [BibNumber] ON [Points]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES ([new].[idPoint],'Points','BibNumber',[old].[BibNumber],[new].[BibNumber]);
END;
CREATE TRIGGER [PointsChangeLogsInsert] BEFORE INSERT ON [Points]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES
([new].[idPoint],'Points','BibNumber',NULL,[new].[BibNumber]),
([new].[idPoint],'Points','Run',NULL,[new].[Run]),
([new].[idPoint],'Points','LogicCh',NULL,[new].[LogicCh]),
([new].[idPoint],'Points','Judge',NULL,[new].[Judge]),
([new].[idPoint],'Points','Flag',NULL,[new].[Flag]),
([new].[idPoint],'Points','Value',NULL,[new].[Value]);
END;
CREATE TRIGGER [PointsHistoricalInsert] BEFORE INSERT ON [Points]
BEGIN
INSERT INTO [HistoricalPoints] ([idPoint],[idRace],[RowIndex],[BibNumber],[Run],[LogicCh],[Judge],[Flag],[Value])
VALUES ([new].[idPoint],[new].[idRace],[new].[RowIndex],[new].[BibNumber],[new].[Run],[new].[LogicCh],[new].[Judge],[new].[Flag],[new].[Value]);
END;
CREATE TRIGGER [PointsHistoricalUpdate] BEFORE UPDATE ON [Points]
BEGIN
INSERT INTO [HistoricalPoints] ([idPoint],[idRace],[RowIndex],[BibNumber],[Run],[LogicCh],[Judge],[Flag],[Value])
VALUES ([old].[idPoint],[old].[idRace],[old].[RowIndex],[old].[BibNumber],[old].[Run],[old].[LogicCh],[old].[Judge],[old].[Flag],[old].[Value]);
END;
CREATE TRIGGER [PointsChangeLogsUpdateValue] BEFORE UPDATE OF [Value] ON [Points]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES ([new].[idPoint],'Points','Value',[old].[Value],[new].[Value]);
END;
CREATE TRIGGER [PointsChangeLogsUpdateLogicCh] BEFORE UPDATE OF [LogicCh] ON [Points]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES ([new].[idPoint],'Points','LogicCh',[old].[LogicCh],[new].[LogicCh]);
END;
CREATE TRIGGER [PointsChangeLogsUpdateRun] BEFORE UPDATE OF [Run] ON [Points]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES ([new].[idPoint],'Points','Run',[old].[Run],[new].[Run]);
END;
CREATE TRIGGER [PointsChangeLogsUpdateFlag] BEFORE UPDATE OF [Flag] ON [Points]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES ([new].[idPoint],'Points','Flag',[old].[Flag],[new].[Flag]);
END;
CREATE TRIGGER [EventsChangeLogsUpdateRadioSpeed] BEFORE UPDATE OF [RadioSpeed] ON [Events]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES ([new].[idEvent],'Events','RadioSpeed',[old].[RadioSpeed],[new].[RadioSpeed]);
END;
CREATE TRIGGER [EventsChangeLogsUpdateAux] BEFORE UPDATE OF [Aux] ON [Events]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES ([new].[idEvent],'Events','Aux',[old].[Aux],[new].[Aux]);
END;
CREATE TRIGGER [EventsChangeLogsUpdateBibNumber] BEFORE UPDATE OF [BibNumber] ON [Events]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES ([new].[idEvent],'Events','BibNumber',[old].[BibNumber],[new].[BibNumber]);
END;
CREATE TRIGGER [EventsChangeLogsUpdateTicksAux] BEFORE UPDATE OF [TicksAux] ON [Events]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES ([new].[idEvent],'Events','TicksAux',[old].[TicksAux],[new].[TicksAux]);
END;
CREATE TRIGGER [EventsChangeLogsUpdateRun] BEFORE UPDATE OF [Run] ON [Events]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES ([new].[idEvent],'Events','Run',[old].[Run],[new].[Run]);
END;
CREATE TRIGGER [EventsChangeLogsUpdateFlag] BEFORE UPDATE OF [Flag] ON [Events]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES ([new].[idEvent],'Events','Flag',[old].[Flag],[new].[Flag]);
END;
CREATE TRIGGER [EventsChangeLogsUpdateTimeCorrection] BEFORE UPDATE OF [TimeCorrection] ON [Events]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES ([new].[idEvent],'Events','TimeCorrection',[old].[TimeCorrection],[new].[TimeCorrection]);
END;
CREATE TRIGGER [EventsChangeLogsInsert] BEFORE INSERT ON [Events]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES
([new].[idEvent],'Events','BibNumber',NULL,[new].[BibNumber]),
([new].[idEvent],'Events','Run',NULL,[new].[Run]),
([new].[idEvent],'Events','Ticks',NULL,[new].[Ticks]),
([new].[idEvent],'Events','TicksAux',NULL,[new].[TicksAux]),
([new].[idEvent],'Events','LogicalChannel',NULL,[new].[LogicalChannel]),
([new].[idEvent],'Events','Penalty',NULL,[new].[Penalty]),
([new].[idEvent],'Events','RadioSpeed',NULL,[new].[RadioSpeed]),
([new].[idEvent],'Events','Aux',NULL,[new].[Aux]),
([new].[idEvent],'Events','Flag',NULL,[new].[Flag]),
([new].[idEvent],'Events','TimeCorrection',NULL,[new].[TimeCorrection]),
([new].[idEvent],'Events','Extra',NULL,[new].[Extra]);
END;
CREATE TRIGGER [EventsHistoricalUpdate] BEFORE UPDATE ON [Events]
BEGIN
INSERT INTO [HistoricalEvents] ([idEvent],[idRace],[LastModifiedDate],[RowIndex],[BibNumber],[Run],[Ticks],[TicksAux],[PhysicalChannel],[LogicalChannel],[Penalty],[RadioSpeed],[Aux],[Flag],[TimeCorrection],[Extra],[Aux2],[DeviceId],[X],[Y],[Z],[idSync],[SyncOrigin],[DeviceType],[DeviceSerialNumber],[DeviceVersionNumber])
VALUES ([new].[idEvent],[new].[idRace],[new].[LastModifiedDate],[new].[RowIndex],[new].[BibNumber],[new].[Run],[new].[Ticks],[new].[TicksAux],[new].[PhysicalChannel],[new].[LogicalChannel],[new].[Penalty],[new].[RadioSpeed],[new].[Aux],[new].[Flag],[new].[TimeCorrection],[new].[Extra],[new].[Aux2],[new].[DeviceId],[new].[X],[new].[Y],[new].[Z],[new].[idSync],[new].[SyncOrigin],[new].[DeviceType],[new].[DeviceSerialNumber],[new].[DeviceVersionNumber]);
END;
CREATE TRIGGER [EventsHistoricalInsert] BEFORE INSERT ON [Events]
BEGIN
INSERT INTO [HistoricalEvents] ([idEvent],[idRace],[LastModifiedDate],[RowIndex],[BibNumber],[Run],[Ticks],[TicksAux],[PhysicalChannel],[LogicalChannel],[Penalty],[RadioSpeed],[Aux],[Flag],[TimeCorrection],[Extra],[Aux2],[DeviceId],[X],[Y],[Z],[idSync],[SyncOrigin],[DeviceType],[DeviceSerialNumber],[DeviceVersionNumber])
VALUES ([new].[idEvent],[new].[idRace],[new].[LastModifiedDate],[new].[RowIndex],[new].[BibNumber],[new].[Run],[new].[Ticks],[new].[TicksAux],[new].[PhysicalChannel],[new].[LogicalChannel],[new].[Penalty],[new].[RadioSpeed],[new].[Aux],[new].[Flag],[new].[TimeCorrection],[new].[Extra],[new].[Aux2],[new].[DeviceId],[new].[X],[new].[Y],[new].[Z],[new].[idSync],[new].[SyncOrigin],[new].[DeviceType],[new].[DeviceSerialNumber],[new].[DeviceVersionNumber]);
END;
CREATE TRIGGER [EventsChangeLogsUpdateLogicalChannel] BEFORE UPDATE OF [LogicalChannel] ON [Events]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES ([new].[idEvent],'Events','LogicalChannel',[old].[LogicalChannel],[new].[LogicalChannel]);
END;
CREATE TRIGGER [EventsChangeLogsUpdateTicks] BEFORE UPDATE OF [Ticks] ON [Events]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES ([new].[idEvent],'Events','Ticks',[old].[Ticks],[new].[Ticks]);
END;
CREATE TRIGGER [EventsChangeLogsUpdatePenalty] BEFORE UPDATE OF [Penalty] ON [Events]
BEGIN
INSERT INTO [ChangeLogs] ([idEntity],[TableName],[ColumnName],[OldValue],[NewValue])
VALUES ([new].[idEvent],'Events','Penalty',[old].[Penalty],[new].[Penalty]);
END;
CREATE TRIGGER [fki_Configurations_idProgram_Programs_idProgram] BEFORE Insert ON [Configurations] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Insert on table Configurations violates foreign key constraint FK_Configurations_0_0') WHERE NOT EXISTS (SELECT * FROM Programs WHERE  idProgram = NEW.idProgram); END;
CREATE TRIGGER [fku_Configurations_idProgram_Programs_idProgram] BEFORE Update ON [Configurations] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Update on table Configurations violates foreign key constraint FK_Configurations_0_0') WHERE NOT EXISTS (SELECT * FROM Programs WHERE  idProgram = NEW.idProgram); END;
CREATE TRIGGER [fki_Races_idConfiguration_Configurations_idConfiguration] BEFORE Insert ON [Races] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Insert on table Races violates foreign key constraint FK_Races_0_0') WHERE NOT EXISTS (SELECT * FROM Configurations WHERE  idConfiguration = NEW.idConfiguration); END;
CREATE TRIGGER [fku_Races_idConfiguration_Configurations_idConfiguration] BEFORE Update ON [Races] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Update on table Races violates foreign key constraint FK_Races_0_0') WHERE NOT EXISTS (SELECT * FROM Configurations WHERE  idConfiguration = NEW.idConfiguration); END;
CREATE TRIGGER [fki_Events_idRace_Races_idRace] BEFORE Insert ON [Events] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Insert on table Events violates foreign key constraint FK_Events_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fku_Events_idRace_Races_idRace] BEFORE Update ON [Events] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Update on table Events violates foreign key constraint FK_Events_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fki_DualTimerItems_idRace_Races_idRace] BEFORE Insert ON [DualTimerItems] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Insert on table DualTimerItems violates foreign key constraint FK_DualTimerItems_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fku_DualTimerItems_idRace_Races_idRace] BEFORE Update ON [DualTimerItems] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Update on table DualTimerItems violates foreign key constraint FK_DualTimerItems_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fki_Displayboards_idRace_Races_idRace] BEFORE Insert ON [Displayboards] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Insert on table Displayboards violates foreign key constraint FK_Displayboards_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fku_Displayboards_idRace_Races_idRace] BEFORE Update ON [Displayboards] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Update on table Displayboards violates foreign key constraint FK_Displayboards_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fki_RunDefinitions_idRace_Races_idRace] BEFORE Insert ON [RunDefinitions] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Insert on table RunDefinitions violates foreign key constraint FK_RunDefinitions_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fku_RunDefinitions_idRace_Races_idRace] BEFORE Update ON [RunDefinitions] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Update on table RunDefinitions violates foreign key constraint FK_RunDefinitions_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fki_NextTos_idRace_Races_idRace] BEFORE Insert ON [NextTos] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Insert on table NextTos violates foreign key constraint FK_NextTos_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fku_NextTos_idRace_Races_idRace] BEFORE Update ON [NextTos] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Update on table NextTos violates foreign key constraint FK_NextTos_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fki_NextTos_idEvent_Events_idEvent] BEFORE Insert ON [NextTos] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Insert on table NextTos violates foreign key constraint FK_NextTos_1_0') WHERE NEW.idEvent IS NOT NULL AND NOT EXISTS (SELECT * FROM Events WHERE  idEvent = NEW.idEvent); END;
CREATE TRIGGER [fku_NextTos_idEvent_Events_idEvent] BEFORE Update ON [NextTos] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Update on table NextTos violates foreign key constraint FK_NextTos_1_0') WHERE NEW.idEvent IS NOT NULL AND NOT EXISTS (SELECT * FROM Events WHERE  idEvent = NEW.idEvent); END;
CREATE TRIGGER [fki_Settings_idRace_Races_idRace] BEFORE Insert ON [Settings] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Insert on table Settings violates foreign key constraint FK_Settings_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fku_Settings_idRace_Races_idRace] BEFORE Update ON [Settings] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Update on table Settings violates foreign key constraint FK_Settings_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fki_Groups_idRace_Races_idRace] BEFORE Insert ON [Groups] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Insert on table Groups violates foreign key constraint FK_Groups_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fku_Groups_idRace_Races_idRace] BEFORE Update ON [Groups] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Update on table Groups violates foreign key constraint FK_Groups_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fki_GroupBibs_idGroup_Groups_idGroup] BEFORE Insert ON [GroupBibs] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Insert on table GroupBibs violates foreign key constraint FK_GroupBibs_0_0') WHERE NOT EXISTS (SELECT * FROM Groups WHERE  idGroup = NEW.idGroup); END;
CREATE TRIGGER [fku_GroupBibs_idGroup_Groups_idGroup] BEFORE Update ON [GroupBibs] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Update on table GroupBibs violates foreign key constraint FK_GroupBibs_0_0') WHERE NOT EXISTS (SELECT * FROM Groups WHERE  idGroup = NEW.idGroup); END;
CREATE TRIGGER [fki_Points_idRace_Races_idRace] BEFORE Insert ON [Points] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Insert on table Points violates foreign key constraint FK_Points_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fku_Points_idRace_Races_idRace] BEFORE Update ON [Points] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Update on table Points violates foreign key constraint FK_Points_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fki_Athletes_idRace_Races_idRace] BEFORE Insert ON [Athletes] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Insert on table Athletes violates foreign key constraint FK_Athletes_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fku_Athletes_idRace_Races_idRace] BEFORE Update ON [Athletes] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Update on table Athletes violates foreign key constraint FK_Athletes_0_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fki_StartingLists_idAthlete_Athletes_idAthlete] BEFORE Insert ON [StartingLists] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Insert on table StartingLists violates foreign key constraint FK_StartingLists_0_0') WHERE NEW.idAthlete IS NOT NULL AND NOT EXISTS (SELECT * FROM Athletes WHERE  idAthlete = NEW.idAthlete); END;
CREATE TRIGGER [fku_StartingLists_idAthlete_Athletes_idAthlete] BEFORE Update ON [StartingLists] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Update on table StartingLists violates foreign key constraint FK_StartingLists_0_0') WHERE NEW.idAthlete IS NOT NULL AND NOT EXISTS (SELECT * FROM Athletes WHERE  idAthlete = NEW.idAthlete); END;
CREATE TRIGGER [fki_StartingLists_idRace_Races_idRace] BEFORE Insert ON [StartingLists] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Insert on table StartingLists violates foreign key constraint FK_StartingLists_1_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fku_StartingLists_idRace_Races_idRace] BEFORE Update ON [StartingLists] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Update on table StartingLists violates foreign key constraint FK_StartingLists_1_0') WHERE NOT EXISTS (SELECT * FROM Races WHERE  idRace = NEW.idRace); END;
CREATE TRIGGER [fki_StartingListRelays_idStartingList_StartingLists_idStartingList] BEFORE Insert ON [StartingListRelays] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Insert on table StartingListRelays violates foreign key constraint FK_StartingListRelays_0_0') WHERE NOT EXISTS (SELECT * FROM StartingLists WHERE  idStartingList = NEW.idStartingList); END;
CREATE TRIGGER [fku_StartingListRelays_idStartingList_StartingLists_idStartingList] BEFORE Update ON [StartingListRelays] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Update on table StartingListRelays violates foreign key constraint FK_StartingListRelays_0_0') WHERE NOT EXISTS (SELECT * FROM StartingLists WHERE  idStartingList = NEW.idStartingList); END;
CREATE TRIGGER [fki_StartingListRelays_idAthlete_Athletes_idAthlete] BEFORE Insert ON [StartingListRelays] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Insert on table StartingListRelays violates foreign key constraint FK_StartingListRelays_1_0') WHERE NOT EXISTS (SELECT * FROM Athletes WHERE  idAthlete = NEW.idAthlete); END;
CREATE TRIGGER [fku_StartingListRelays_idAthlete_Athletes_idAthlete] BEFORE Update ON [StartingListRelays] FOR EACH ROW BEGIN SELECT RAISE(ROLLBACK, 'Update on table StartingListRelays violates foreign key constraint FK_StartingListRelays_1_0') WHERE NOT EXISTS (SELECT * FROM Athletes WHERE  idAthlete = NEW.idAthlete); END;
CREATE VIEW [vwGroupBibs] AS
WITH RECURSIVE [tab] ([BibFrom], [BibTo], [idGroup]) AS (
  SELECT [BibFrom], [BibTo], [idGroup] FROM [GroupBibs]
  UNION ALL
  SELECT [BibFrom] + 1, [BibTo], [idGroup] FROM [tab] WHERE [BibFrom] < [BibTo]
)
SELECT DISTINCT [idGroup] AS [idGroup], [BibFrom] AS [BibNumber] FROM [tab];
COMMIT;

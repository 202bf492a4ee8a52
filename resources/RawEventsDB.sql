-- Raw-event database: every timing impulse as it arrived, before a timing
-- program took it, kept apart from the race databases.
-- Statements are separated by semicolons. Inside a trigger body a caret
-- stands for the semicolon that ends the inner statement.
SELECT 1;
PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
CREATE TABLE [RawEvents] (
  [idRawEvent] uniqueidentifier NOT NULL
, [idRace] uniqueidentifier NOT NULL
, [RowIndex] bigint NOT NULL DEFAULT -1
, [BibNumber] bigint NOT NULL
, [Ticks] bigint NOT NULL
, [TicksAux] bigint NULL
, [PhysicalChannel] bigint NOT NULL
, [LogicalChannel] bigint NOT NULL
, [Penalty] double NULL
, [RadioSpeed] bigint NULL
, [Aux] bigint NULL
, [Flag] bigint NOT NULL
, [DeviceId] bigint NULL
, CONSTRAINT [PK_RawEvents] PRIMARY KEY ([idRawEvent])
);
-- Arrival order: RowIndex follows the rowid of each new row.
CREATE TRIGGER [RawEventsRowIndex] AFTER INSERT ON [RawEvents] FOR EACH ROW
BEGIN
  UPDATE RawEvents SET RowIndex = rowid WHERE idRawEvent = new.idRawEvent^
END;
COMMIT;

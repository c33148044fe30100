-- The shipped main database "orvilab.vdb": tables, keys and saved queries.
--
-- Field types are written as the local database layer stores them, and the
-- build turns each table into a table of that layer (with its value rules):
--   BOOLEAN  Yes/No (-1 and 0)      SMALLINT  Integer (16-bit)
--   INTEGER  Long (32-bit)          DOUBLE    Double
--   DATETIME Date/Time (day serial) VARCHAR(n) Text(n)
-- A key is an index named <table>_PrimaryKey.

-- Document kinds: the company database's header and line tables of each kind.
CREATE TABLE tWizFiles (
  WizFileID INTEGER,
  ObjType SMALLINT,
  Filename VARCHAR(20),
  LineFileName VARCHAR(20),
  CNameTbl VARCHAR(20),
  "Desc" VARCHAR(50),
  SymbolHeb VARCHAR(10)
);
CREATE UNIQUE INDEX tWizFiles_PrimaryKey ON tWizFiles (WizFileID);

-- Where the next scan of each kind starts, and the last document read.
CREATE TABLE tWizFileRanges (
  WizFileID INTEGER,
  FromIndx INTEGER,
  LastIndx INTEGER
);
CREATE UNIQUE INDEX tWizFileRanges_PrimaryKey ON tWizFileRanges (WizFileID);

-- The kinds the user may choose for the document scan (DocType = WizFileID).
CREATE TABLE tDocTypes (
  DocType SMALLINT,
  DocDesc VARCHAR(50),
  WizFileID INTEGER,
  Include BOOLEAN,
  IncludeDraft BOOLEAN
);
CREATE UNIQUE INDEX tDocTypes_PrimaryKey ON tDocTypes (DocType);

-- Currencies; the currency import refreshes them from the company database.
CREATE TABLE tCurrencies (
  Currency VARCHAR(3),
  "Desc" VARCHAR(100),
  WizSign VARCHAR(20),
  Sign VARCHAR(20)
);
CREATE UNIQUE INDEX tCurrencies_PrimaryKey ON tCurrencies (Currency);

-- The description of each kind in Hebrew and in English.
CREATE TABLE tWizDesc (
  WizFileID INTEGER,
  "Desc" VARCHAR(50),
  DescEng VARCHAR(50)
);
CREATE UNIQUE INDEX tWizDesc_PrimaryKey ON tWizDesc (WizFileID);

-- Saved queries, stored by name.
-- The document types form: description, scan tick, drafts tick, then the key
-- by which an edited row is written back.
INSERT INTO jet_queries (name, sql) VALUES ('qSelectDocTypes',
  'SELECT DocDesc, Include, IncludeDraft, DocType FROM tDocTypes ORDER BY DocType');
-- The scan positions form: the kind''s description, the last document read,
-- the start of the next scan, then the key. One table only, so that the last
-- two columns can be edited.
INSERT INTO jet_queries (name, sql) VALUES ('qWizFileRanges',
  'SELECT (SELECT tWizFiles.[Desc] FROM tWizFiles WHERE tWizFiles.WizFileID = tWizFileRanges.WizFileID) AS [Desc], LastIndx, FromIndx, WizFileID FROM tWizFileRanges ORDER BY WizFileID');

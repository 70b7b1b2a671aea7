-- The question database: every table and column the program names, in the column order the
-- program relies on (the testlet tables are read by position and TvwAnsSelected is filled by
-- an INSERT without a column list).
--
-- Conventions:
--   * Text compares without regard to case (COLLATE NOCASE), as the statements expect
--     ("alice" finds the user "Alice").
--   * Flags and yes/no columns hold 0 and 1; the dialect layer turns the words True/Yes into 1
--     and False/No into 0, so a flag set with "true" is counted by "= 1".
--   * Dates are stored as ISO-8601 text 'YYYY-MM-DD', times as 'HH:MM:SS'.
--   * Positions and sizes of controls are twips, read as single precision: REAL.
--   * Tables without an ORDER BY in their statements come back in insertion order (rowid order),
--     also through the QId indexes below, whose entries are kept in rowid order per question.

BEGIN;

-- The question bank ------------------------------------------------------------------------

CREATE TABLE Questions (
  QId         INTEGER PRIMARY KEY,
  QName       TEXT COLLATE NOCASE,
  QType       TEXT COLLATE NOCASE,
  DiffLevel   TEXT COLLATE NOCASE,
  CatInd      INTEGER,
  ExhibitPath TEXT COLLATE NOCASE,
  Expln       TEXT COLLATE NOCASE
);

CREATE TABLE Categories (
  "Index"  INTEGER PRIMARY KEY,
  CatName  TEXT COLLATE NOCASE
);

CREATE TABLE Answers (
  "Index"     INTEGER PRIMARY KEY,
  QId         INTEGER,
  Answer      TEXT COLLATE NOCASE,
  CorrectAns  INTEGER DEFAULT 0
);

-- Per-type content with its answer columns ------------------------------------------------

CREATE TABLE DragNDrop (
  "Index"   INTEGER PRIMARY KEY,
  QId       INTEGER,
  Question  TEXT COLLATE NOCASE,
  Answer    TEXT COLLATE NOCASE,
  AnsSel    INTEGER DEFAULT 0,
  AnsRand   INTEGER DEFAULT 0
);

CREATE TABLE dragdroptype (
  QID             INTEGER,
  AnsSrNo         INTEGER,
  Answer          TEXT COLLATE NOCASE,
  AnsCtlVisible   INTEGER DEFAULT 0,
  Dispcoranssrno  INTEGER DEFAULT 0,
  AnsRnd          INTEGER DEFAULT 0,
  AnsSel          INTEGER DEFAULT 0
);

CREATE TABLE DragDropType1 (
  QID             INTEGER,
  AnsSrNo         INTEGER,
  Answer          TEXT COLLATE NOCASE,
  AnsCtlVisible   INTEGER DEFAULT 0,
  Dispcoranssrno  INTEGER DEFAULT 0,
  AnsRnd          INTEGER DEFAULT 0,
  AnsSel          INTEGER DEFAULT 0
);

CREATE TABLE coordinates (
  Qid         INTEGER,
  CtlType     TEXT COLLATE NOCASE,
  CtlVisible  INTEGER DEFAULT 0,
  CtlTop      REAL,
  CtlLeft     REAL,
  CtlHeight   REAL,
  CtlWidth    REAL
);

CREATE TABLE Type1ImagePath (
  QID           INTEGER,
  ImgPathType1  TEXT COLLATE NOCASE
);

CREATE TABLE FillNBlankType1 (
  QID            INTEGER,
  AnsSrNo        INTEGER,
  Answer         TEXT COLLATE NOCASE,
  AnsCtlVisible  INTEGER DEFAULT 0,
  AnsSel         TEXT COLLATE NOCASE
);

CREATE TABLE FillNBlankType2 (
  QID         INTEGER,
  AnsSrNo     INTEGER,
  Answer      TEXT COLLATE NOCASE,
  CtlVisible  INTEGER DEFAULT 0,
  AnsSel      TEXT COLLATE NOCASE
);

CREATE TABLE Coordinates1 (
  Qid         INTEGER,
  CtlType     TEXT COLLATE NOCASE,
  CtlVisible  INTEGER DEFAULT 0,
  CtlTop      REAL,
  CtlLeft     REAL,
  CtlHeight   REAL,
  CtlWidth    REAL
);

-- For the answer zone ("Image" row) CtlWidth and CtlHeight hold its right and bottom edges.
CREATE TABLE ImgCoord (
  Qid        INTEGER,
  CtlType    TEXT COLLATE NOCASE,
  CtlLeft    REAL,
  CtlTop     REAL,
  CtlWidth   REAL,
  CtlHeight  REAL,
  CtlPath    TEXT COLLATE NOCASE
);

CREATE TABLE HsIconCoord (
  CtlName    TEXT COLLATE NOCASE,
  CtlType    TEXT COLLATE NOCASE,
  CtlTop     REAL,
  CtlLeft    REAL,
  CtlWidth   REAL,
  CtlHeight  REAL,
  QID        INTEGER,
  CtlPath    TEXT COLLATE NOCASE,
  AnsCor     INTEGER DEFAULT 0
);

CREATE TABLE NodeQus (
  Qid           INTEGER,
  Nodeid        INTEGER,
  Parentnodeid  INTEGER,
  NodeName      TEXT COLLATE NOCASE
);

CREATE TABLE NodeAns (
  Qid         INTEGER,
  AnsId       INTEGER,
  NodeAnswer  TEXT COLLATE NOCASE,
  LinkNodeid  INTEGER
);

CREATE TABLE TvwAnsSelected (
  Qid         INTEGER,
  LinkNodeid  INTEGER,
  AnsId       INTEGER
);

CREATE TABLE Testlet_Scmqus (
  Qid           INTEGER,
  ScenarioText  TEXT COLLATE NOCASE,
  NoofQus       INTEGER,
  Exp_Path      TEXT COLLATE NOCASE
);

CREATE TABLE Testlet_ScsubQus (
  SubQid    INTEGER,
  SubQname  TEXT COLLATE NOCASE,
  subqtype  TEXT COLLATE NOCASE,
  Qid       INTEGER,
  score     INTEGER DEFAULT 0
);

CREATE TABLE Testlet_ScAns (
  Qid         INTEGER,
  SubQid      INTEGER,
  AnsId       INTEGER,
  Answer      TEXT COLLATE NOCASE,
  CorrectAns  INTEGER DEFAULT 0,
  AnsSel      INTEGER DEFAULT 0
);

CREATE TABLE Simlet_Mqus (
  Qid       INTEGER,
  QName     TEXT COLLATE NOCASE,
  Exp_Conf  TEXT COLLATE NOCASE,
  noofqus   INTEGER
);

CREATE TABLE Simlet_SubQus (
  Qid       INTEGER,
  SubQid    INTEGER,
  SubQname  TEXT COLLATE NOCASE,
  SQtype    TEXT COLLATE NOCASE,
  Score     INTEGER DEFAULT 0
);

CREATE TABLE Simlet_Ans (
  Qid         INTEGER,
  SubQid      INTEGER,
  AnsId       INTEGER,
  Answer      TEXT COLLATE NOCASE,
  CorrectAns  INTEGER DEFAULT 0,
  AnsSel      INTEGER DEFAULT 0
);

CREATE TABLE Simulator_commands (
  "Index"   INTEGER PRIMARY KEY,
  QId       INTEGER,
  Command   TEXT COLLATE NOCASE,
  CmdPmt    TEXT COLLATE NOCASE,
  DevName   TEXT COLLATE NOCASE,
  Response  TEXT COLLATE NOCASE,
  ResPmt    TEXT COLLATE NOCASE,
  CmdVal1   TEXT COLLATE NOCASE,
  CmdVal2   TEXT COLLATE NOCASE,
  CmdVal3   TEXT COLLATE NOCASE,
  CmdVal4   TEXT COLLATE NOCASE,
  CmdTyped  INTEGER DEFAULT 0
);

CREATE TABLE Simulator_Confpath (
  Qid              INTEGER,
  Exp_Conf         TEXT COLLATE NOCASE,
  Simuqname        TEXT COLLATE NOCASE,
  Simuresfilename  TEXT COLLATE NOCASE
);

CREATE TABLE SimCommands (
  "Index"   INTEGER PRIMARY KEY,
  QId       INTEGER,
  Command   TEXT COLLATE NOCASE,
  Response  TEXT COLLATE NOCASE,
  ResPmt    TEXT COLLATE NOCASE,
  CmdPmt    TEXT COLLATE NOCASE,
  DevName   TEXT COLLATE NOCASE,
  CmdTyped  INTEGER DEFAULT 0
);

CREATE TABLE SimCmdValues (
  CmdInd  INTEGER,
  CmdVal  TEXT COLLATE NOCASE
);

-- The test in progress ----------------------------------------------------------------------

-- Rows are inserted with Index and QId only (DiffLvl in Exam Mode): a fresh row must read as
-- unanswered, not bookmarked and not incorrect.
CREATE TABLE QuestIds (
  "Index"        INTEGER PRIMARY KEY,
  QId            INTEGER,
  DiffLvl        TEXT COLLATE NOCASE,
  Attempted      INTEGER NOT NULL DEFAULT 0,
  ExamQIdsOrder  INTEGER DEFAULT 0,
  Incorrect      INTEGER NOT NULL DEFAULT 0,
  Bookmarked     INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE AnsIds (
  "Index"  INTEGER,
  AnsId    INTEGER,
  Qid      INTEGER
);

CREATE TABLE AnsSelected (
  QId     INTEGER,
  Answer  INTEGER
);

CREATE TABLE BookMark (
  QId      INTEGER,
  Deleted  INTEGER DEFAULT 0
);

CREATE TABLE BookMarkExam (
  QId  INTEGER
);

CREATE TABLE Cust_Ques (
  Qid     INTEGER,
  catind  INTEGER
);

-- Users and configuration -------------------------------------------------------------------

CREATE TABLE User (
  Uname  TEXT COLLATE NOCASE PRIMARY KEY,
  Name   TEXT COLLATE NOCASE,
  Email  TEXT COLLATE NOCASE,
  Phone  TEXT COLLATE NOCASE
);

CREATE TABLE AdminLogin (
  Uname  TEXT COLLATE NOCASE PRIMARY KEY,
  Pwd    TEXT
);

-- Exactly one row: the statements that write it have no condition.
CREATE TABLE AdminConfig (
  "Index"         INTEGER PRIMARY KEY,
  ExamName        TEXT COLLATE NOCASE,
  Etype           TEXT COLLATE NOCASE,
  NofQues         INTEGER,
  PassPercentage  INTEGER,
  MaxScore        INTEGER,
  MaxTime         INTEGER,
  LearnMode       INTEGER DEFAULT 0,
  ExamMode        INTEGER DEFAULT 0,
  SimulatorMode   INTEGER DEFAULT 0,
  BeginScore      INTEGER DEFAULT 0,
  IntScore        INTEGER DEFAULT 0,
  ExpScore        INTEGER DEFAULT 0,
  Previous        INTEGER DEFAULT 0,
  Review          INTEGER DEFAULT 0,
  Exams           INTEGER
);

CREATE TABLE AdminDef (
  "Index"            INTEGER PRIMARY KEY,
  ExamNameDef        TEXT COLLATE NOCASE,
  EtypeDef           TEXT COLLATE NOCASE,
  NofQuesDef         INTEGER,
  PassPercentageDef  INTEGER,
  MaxScoreDef        INTEGER,
  MaxTimeDef         INTEGER,
  LearnModeDef       INTEGER DEFAULT 0,
  ExamModeDef        INTEGER DEFAULT 0,
  SimulatorModeDef   INTEGER DEFAULT 0,
  BeginScoreDef      INTEGER DEFAULT 0,
  IntScoreDef        INTEGER DEFAULT 0,
  ExpScoreDef        INTEGER DEFAULT 0,
  PreviousDef        INTEGER DEFAULT 0,
  ReviewDef          INTEGER DEFAULT 0,
  ExamsDef           INTEGER
);

CREATE TABLE user_font (
  font_size  INTEGER
);

-- Saved results -----------------------------------------------------------------------------

CREATE TABLE ResultsBrief (
  "Index"        INTEGER,
  CandidateName  TEXT COLLATE NOCASE,
  UserName       TEXT COLLATE NOCASE,
  ExamName       TEXT COLLATE NOCASE,
  ExDate         TEXT,
  ExTime         TEXT,
  Score          INTEGER,
  PassScore      INTEGER,
  MaxScore       INTEGER,
  Percentage     INTEGER,
  Result         TEXT COLLATE NOCASE,
  FileName       TEXT COLLATE NOCASE PRIMARY KEY
);

-- Lookups by question: every window action reads its question's rows, and a bank holds
-- thousands of questions.
CREATE INDEX idx_Questions_CatInd ON Questions (CatInd);
CREATE INDEX idx_Answers_QId ON Answers (QId);
CREATE INDEX idx_DragNDrop_QId ON DragNDrop (QId);
CREATE INDEX idx_dragdroptype_QID ON dragdroptype (QID);
CREATE INDEX idx_DragDropType1_QID ON DragDropType1 (QID);
CREATE INDEX idx_coordinates_Qid ON coordinates (Qid);
CREATE INDEX idx_Type1ImagePath_QID ON Type1ImagePath (QID);
CREATE INDEX idx_FillNBlankType1_QID ON FillNBlankType1 (QID);
CREATE INDEX idx_FillNBlankType2_QID ON FillNBlankType2 (QID);
CREATE INDEX idx_Coordinates1_Qid ON Coordinates1 (Qid);
CREATE INDEX idx_ImgCoord_Qid ON ImgCoord (Qid);
CREATE INDEX idx_HsIconCoord_QID ON HsIconCoord (QID);
CREATE INDEX idx_NodeQus_Qid ON NodeQus (Qid);
CREATE INDEX idx_NodeAns_Qid ON NodeAns (Qid);
CREATE INDEX idx_TvwAnsSelected_Qid ON TvwAnsSelected (Qid);
CREATE INDEX idx_Testlet_Scmqus_Qid ON Testlet_Scmqus (Qid);
CREATE INDEX idx_Testlet_ScsubQus_Qid ON Testlet_ScsubQus (Qid);
CREATE INDEX idx_Testlet_ScAns_Qid ON Testlet_ScAns (Qid);
CREATE INDEX idx_Simlet_Mqus_Qid ON Simlet_Mqus (Qid);
CREATE INDEX idx_Simlet_SubQus_Qid ON Simlet_SubQus (Qid);
CREATE INDEX idx_Simlet_Ans_Qid ON Simlet_Ans (Qid);
CREATE INDEX idx_Simulator_commands_QId ON Simulator_commands (QId);
CREATE INDEX idx_Simulator_Confpath_Qid ON Simulator_Confpath (Qid);
CREATE INDEX idx_SimCommands_QId ON SimCommands (QId);
CREATE INDEX idx_SimCmdValues_CmdInd ON SimCmdValues (CmdInd);
CREATE INDEX idx_QuestIds_QId ON QuestIds (QId);
CREATE INDEX idx_AnsIds_Qid ON AnsIds (Qid);
CREATE INDEX idx_AnsSelected_QId ON AnsSelected (QId);
CREATE INDEX idx_BookMark_QId ON BookMark (QId);
CREATE INDEX idx_BookMarkExam_QId ON BookMarkExam (QId);

-- The single rows ---------------------------------------------------------------------------

-- NofQues and Exams are rewritten from the size of the bank whenever the mode window loads.
INSERT INTO AdminConfig ("Index", ExamName, Etype, NofQues, PassPercentage, MaxScore, MaxTime,
                         LearnMode, ExamMode, SimulatorMode, BeginScore, IntScore, ExpScore,
                         Previous, Review, Exams)
VALUES (1, 'Kestrune 410-525', 'L', 100, 70, 1000, 180, 1, 1, 1, 0, 0, 0, 1, 1, 1);

INSERT INTO AdminDef ("Index", ExamNameDef, EtypeDef, NofQuesDef, PassPercentageDef, MaxScoreDef,
                      MaxTimeDef, LearnModeDef, ExamModeDef, SimulatorModeDef, BeginScoreDef,
                      IntScoreDef, ExpScoreDef, PreviousDef, ReviewDef, ExamsDef)
VALUES (1, 'Kestrune 410-525', 'L', 100, 70, 1000, 180, 1, 1, 1, 0, 0, 0, 1, 1, 1);

INSERT INTO user_font (font_size) VALUES (11);

-- The administrator password is kept only as a salted hash (here: of the default password
-- named in trivane.ini).
INSERT INTO AdminLogin (Uname, Pwd) VALUES ('admin',
  'pbkdf2-sha256$60000$5a1c0e93b7d24f6e8a31c2d9e07b4f18$ae65e25f3cc6df062e1cfbdd89b37c7cebdd60e7377be8235d29df5fa7b098fe');

-- The login window offers this name when a typed name is unknown.
INSERT INTO User (Uname, Name, Email, Phone) VALUES ('Default User', 'Default User', 'NA', 'NA');

COMMIT;

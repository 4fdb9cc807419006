-- A database of another program.
CREATE TABLE t(x);
PRAGMA application_id = 7;

-- A project file of schema version 7: one room with a door 300 mm from its wall's start, one
-- journal row.
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS project(id TEXT PRIMARY KEY, name TEXT NOT NULL DEFAULT '', props TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS room(id TEXT PRIMARY KEY, project_id TEXT NOT NULL REFERENCES project(id) ON DELETE CASCADE, ord INTEGER NOT NULL, name TEXT NOT NULL DEFAULT '', type TEXT NOT NULL DEFAULT 'room', props TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS room_project ON room(project_id, ord);
CREATE TABLE IF NOT EXISTS opening(id TEXT PRIMARY KEY, room_id TEXT NOT NULL REFERENCES room(id) ON DELETE CASCADE, ord INTEGER NOT NULL, kind TEXT NOT NULL, props TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS opening_room ON opening(room_id, ord);
CREATE TABLE IF NOT EXISTS layout(room_id TEXT NOT NULL REFERENCES room(id) ON DELETE CASCADE, surface_key TEXT NOT NULL, pattern_id TEXT NOT NULL, props TEXT NOT NULL, PRIMARY KEY(room_id, surface_key));
CREATE TABLE IF NOT EXISTS sku(id TEXT PRIMARY KEY, props TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS command_log(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL, type TEXT NOT NULL, name TEXT NOT NULL DEFAULT '', payload TEXT NOT NULL, ts INTEGER NOT NULL, user_id TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS region(room_id TEXT NOT NULL REFERENCES room(id) ON DELETE CASCADE, surface_key TEXT NOT NULL, ord INTEGER NOT NULL, id TEXT NOT NULL, pattern_id TEXT NOT NULL, props TEXT NOT NULL, PRIMARY KEY(room_id, surface_key, ord));
CREATE INDEX IF NOT EXISTS region_id ON region(id);
CREATE TABLE IF NOT EXISTS inset(room_id TEXT NOT NULL REFERENCES room(id) ON DELETE CASCADE, surface_key TEXT NOT NULL, ord INTEGER NOT NULL, id TEXT NOT NULL, kind TEXT NOT NULL, props TEXT NOT NULL, PRIMARY KEY(room_id, surface_key, ord));
CREATE INDEX IF NOT EXISTS inset_id ON inset(id);
CREATE TABLE IF NOT EXISTS solid(room_id TEXT NOT NULL REFERENCES room(id) ON DELETE CASCADE, ord INTEGER NOT NULL, id TEXT NOT NULL, kind TEXT NOT NULL, props TEXT NOT NULL, PRIMARY KEY(room_id, ord));
CREATE INDEX IF NOT EXISTS solid_id ON solid(id);
CREATE TABLE IF NOT EXISTS plan_element(project_id TEXT NOT NULL REFERENCES project(id) ON DELETE CASCADE, kind TEXT NOT NULL, ord INTEGER NOT NULL, id TEXT NOT NULL, props TEXT NOT NULL, PRIMARY KEY(project_id, kind, ord));
CREATE INDEX IF NOT EXISTS plan_element_id ON plan_element(id);
CREATE TABLE IF NOT EXISTS annotation(project_id TEXT NOT NULL REFERENCES project(id) ON DELETE CASCADE, ord INTEGER NOT NULL, id TEXT NOT NULL, kind TEXT NOT NULL, view TEXT NOT NULL, props TEXT NOT NULL, PRIMARY KEY(project_id, ord));
CREATE INDEX IF NOT EXISTS annotation_view ON annotation(view);
INSERT INTO project VALUES('p', 'Старый', '{"schemaVersion":"2.0.0"}');
INSERT INTO room VALUES('r', 'p', 0, 'Ванная', 'bath', '{"id":"r","name":"Ванная","type":"bath","contour":[[0,0],[2000,0],[2000,1000],[0,1000]]}');
INSERT INTO opening VALUES('o', 'r', 0, 'door', '{"id":"o","kind":"door","wall":0,"x":300,"w":700,"h":2000}');
INSERT INTO command_log(id, type, payload, ts) VALUES('e', 'room.remove', '{"id":"x"}', 1);
PRAGMA application_id = 1364152883;
PRAGMA user_version = 7;

-- Working database 347Mod.mdb, current generation: a fresh, empty store with
-- its settings row. An upgraded older file ends up with the same columns.
--
-- Keys are never given again after a delete (AUTOINCREMENT): stored files
-- carry keys that were never reused. Amounts are whole hundredths held as
-- INTEGER. Text compares without case: NIFs, codes and flags are looked up and
-- names sorted that way. Dependent rows are deleted by the library itself, so
-- no foreign keys are declared.

CREATE TABLE TDeclarante (
    coddec      INTEGER PRIMARY KEY AUTOINCREMENT,
    dni_cifd    TEXT COLLATE NOCASE,
    nombred     TEXT COLLATE NOCASE,
    viad        TEXT COLLATE NOCASE,
    domiciliod  TEXT COLLATE NOCASE,
    numerod     INTEGER,
    letrad      TEXT COLLATE NOCASE,
    escalerad   TEXT COLLATE NOCASE,
    pisod       TEXT COLLATE NOCASE,
    manod       TEXT COLLATE NOCASE,
    cod         INTEGER,
    codpostald  INTEGER,
    municipiod  TEXT COLLATE NOCASE,
    prefijod    INTEGER,
    telefonod   TEXT COLLATE NOCASE,
    nombrepd    TEXT COLLATE NOCASE,
    prefijopd   INTEGER,
    telefonopd  TEXT COLLATE NOCASE
);

-- One declarant per NIF: two imports of one file at the same moment must not
-- store it twice.
CREATE UNIQUE INDEX TDeclarante_nif_unico ON TDeclarante (dni_cifd);

CREATE TABLE TPresentador (
    codpres     INTEGER PRIMARY KEY AUTOINCREMENT,
    dni_cif     TEXT COLLATE NOCASE,
    nombre      TEXT COLLATE NOCASE,
    via         TEXT COLLATE NOCASE,
    domicilio   TEXT COLLATE NOCASE,
    numero      INTEGER,
    letra       TEXT COLLATE NOCASE,
    escalera    TEXT COLLATE NOCASE,
    piso        TEXT COLLATE NOCASE,
    mano        TEXT COLLATE NOCASE,
    cod         INTEGER,
    codpostal   INTEGER,
    municipio   TEXT COLLATE NOCASE,
    prefijo     INTEGER,
    telefono    TEXT COLLATE NOCASE,
    nombrep     TEXT COLLATE NOCASE,
    prefijop    INTEGER,
    telefonop   TEXT COLLATE NOCASE
);

CREATE TABLE TDeclaraciones (
    coddecla    INTEGER PRIMARY KEY AUTOINCREMENT,
    coddecr     INTEGER,
    ejercicio   INTEGER,
    moneda      TEXT COLLATE NOCASE
);

-- One declaration per declarant and year.
CREATE UNIQUE INDEX TDeclaraciones_ejercicio_unico ON TDeclaraciones (coddecr, ejercicio);

-- Declared parties. The columns from impmet on are those that the schema
-- upgrade adds to older files, in the place, type and default it gives them;
-- the five text columns of 2014 are required and have no default.
CREATE TABLE tOperadores (
    codope          INTEGER PRIMARY KEY AUTOINCREMENT,
    coddeclar       INTEGER,
    provo           INTEGER,
    paiso           TEXT COLLATE NOCASE,
    nifo            TEXT COLLATE NOCASE,
    razon           TEXT COLLATE NOCASE,
    claveopo        TEXT COLLATE NOCASE,
    importe         INTEGER,
    impmet          INTEGER DEFAULT 0,
    impinm          INTEGER DEFAULT 0,
    claverep        TEXT COLLATE NOCASE,
    opeseg          TEXT COLLATE NOCASE,
    opearr          TEXT COLLATE NOCASE,
    ejerimpmet      INTEGER DEFAULT 0,
    impopet1        INTEGER DEFAULT 0,
    impopet2        INTEGER DEFAULT 0,
    impopet3        INTEGER DEFAULT 0,
    impopet4        INTEGER DEFAULT 0,
    impmobt1        INTEGER DEFAULT 0,
    impmobt2        INTEGER DEFAULT 0,
    impmobt3        INTEGER DEFAULT 0,
    impmobt4        INTEGER DEFAULT 0,
    siglaspaisintra TEXT NOT NULL COLLATE NOCASE,
    nifpaisintra    TEXT NOT NULL COLLATE NOCASE,
    opeivacaja      TEXT NOT NULL COLLATE NOCASE,
    opeinvsujpas    TEXT NOT NULL COLLATE NOCASE,
    operegposadu    TEXT NOT NULL COLLATE NOCASE,
    impanudevopecaj INTEGER DEFAULT 0
);

-- By declaration (lists in key order, counts, deletion) and the duplicate test,
-- which looks for the same NIF and operation key within a declaration.
CREATE INDEX tOperadores_coddeclar ON tOperadores (coddeclar);
CREATE INDEX tOperadores_coddeclar_nifo_claveopo ON tOperadores (coddeclar, nifo, claveopo);

-- Leases. provi is the column that the schema upgrade adds beside prova.
CREATE TABLE TArrendamientos (
    codarr      INTEGER PRIMARY KEY AUTOINCREMENT,
    coddeclar   INTEGER,
    prova       INTEGER,
    provi       INTEGER NOT NULL DEFAULT 0,
    paiso       TEXT COLLATE NOCASE,
    nifa        TEXT COLLATE NOCASE,
    razon       TEXT COLLATE NOCASE,
    importe     INTEGER,
    municipioa  TEXT COLLATE NOCASE,
    refcat      TEXT COLLATE NOCASE,
    viaa        TEXT COLLATE NOCASE,
    domicilioa  TEXT COLLATE NOCASE,
    numeroa     INTEGER,
    escaleraa   TEXT COLLATE NOCASE,
    pisoa       TEXT COLLATE NOCASE,
    puertaa     TEXT COLLATE NOCASE
);

CREATE INDEX TArrendamientos_coddeclar ON TArrendamientos (coddeclar);
-- By declaration, in the lease list's order (name, then key): the list and
-- each part of the draft are read through it without a sort. The plain one
-- above serves what reads by key (the export's parts, a copy).
CREATE INDEX TArrendamientos_coddeclar_razon ON TArrendamientos (coddeclar, razon, codarr);

-- The user's settings: language ("C" Spanish, "E" Basque) and the update
-- check at start (1 on, 0 off, negative: not chosen yet). One row.
CREATE TABLE tGeneral (
    Idioma      TEXT COLLATE NOCASE,
    ActOnline   INTEGER
);

INSERT INTO tGeneral (Idioma, ActOnline) VALUES ('C', -1);

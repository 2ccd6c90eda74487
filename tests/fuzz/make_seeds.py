#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into corpus/ (run again after a change).

parse_value: the inputs of the parser's documented cases, one per file.
text_format: inputs in the layout read by fuzz_text_format.cpp.
report: recording files (first byte: 1 names the file with a date, 0 without one).
simconnect_record: records as SimConnect hands them over, well-formed and malformed.
"""
import hashlib
import math
import pathlib
import struct

here = pathlib.Path(__file__).resolve().parent

PARSER_INPUTS = [
    "", "+", "-", "%", "42", "  -7  ", "7.", ".", "3,5", "3.5", ".25", "12 345", "12'345",
    "1'234'567.25", "12345'678", "1'23", "1'2345", "1'2.34", "50%", "-50 %", "1:30",
    "0:45:36", "-1:30", "1:30:", "1:5", "1:75", "1:30%", "1.5:30", "25.12.2007",
    "25/12/2007", "25,12,07", "1.1.49", "1.1.50", "25.12.2007 18:30", "25.12.2007. 18:30",
    "25.12.2007 24:00", "31.4.2007", "1.13.2007", "0.1.2007", "1.1.207", "1.1.1899",
    "1.1.2201", "-1.1.2000", "1.000.000", "abc", "1e3", "2147483648", "-2147483648",
]


def text_format_seed(flags, fill, number, spec, moment, n, kind, decimal, thousands, text=b""):
    return (struct.pack("<BcdddiB", flags, fill, number, spec, moment, n, kind)
            + bytes([len(decimal)]) + decimal + bytes([len(thousands)]) + thousands + text)


SHOW_ZERO, GROUPED, SIGNED, SHORT, WITH_TIME, NUMERIC, PADDED, SECONDS = (1 << b for b in range(8))
THURSDAY = 39877 + (9 * 3600 + 7 * 60 + 3) / 86400  # 5 March 2009, 9:07:03

TEXT_FORMAT_SEEDS = [
    text_format_seed(SHOW_ZERO | GROUPED, b" ", 1234567.5, 0.2, THURSDAY, 1, 1, b",", b"\xa0"),
    text_format_seed(SHOW_ZERO, b" ", 1234.5678, 8.3, 39873.0, 8, 1, b".", b","),
    text_format_seed(GROUPED, b"0", 0, 6.2, -1.25, 14, 0, b",", b" "),
    text_format_seed(SHOW_ZERO | GROUPED, b"0", 0, 2, THURSDAY, 5, 0,
                     b".", b"'"),
    text_format_seed(SHOW_ZERO | SIGNED | WITH_TIME | NUMERIC | PADDED, b" ", 2.5, 0,
                     THURSDAY, -3, 1, b".", b","),
    text_format_seed(SHOW_ZERO | WITH_TIME | SECONDS, b" ", 1.005, 0.2, THURSDAY, 0, 1, b".", b""),
    text_format_seed(SHOW_ZERO | GROUPED, b" ", math.inf, 1e12, math.nan, 2147483647, 1,
                     b"::", b"\xa0\xa0"),
    text_format_seed(SHOW_ZERO | GROUPED | SHORT, b"*", 1.7976931348623157e308, 0.96,
                     2958465.99999, -2147483648, 1, b",", b"."),
    text_format_seed(SHOW_ZERO, b" ", 0, 0, -693593.5, 7, 5, b".", b",", b" 12.5 "),
    text_format_seed(SHOW_ZERO, b" ", 0, 0, 0, 0, 4, b".", b","),
]

HEADER = ["", "[ Premier nombre = FPS moyen des 10 derniers frames ]",
          "[ Second nombre = Moyenne mobile des 15 derniers FPS moyens ]", ""]
EVENTS = [
    "Début de l'enregistrement", "Reprise de l'enregistrement", "Arrêt de l'enregistrement",
    "Connecté à FSX", "Déconnecté de FSX", "Début pause", "Fin de la pause",
    "Simulation reprise", "Simulation suspendue", "Affichage durant les pauses demandé",
    "Affichage durant les pauses supprimé", "Marque 7",
]


def recording(lines, dated=True, end="\r\n", encoding="cp1252", last_end=True):
    text = end.join(lines) + (end if last_end else "")
    return bytes([1 if dated else 0]) + text.encode(encoding)


FLIGHT = HEADER + [
    "Début de l'enregistrement à 14:07:33", "Connecté à FSX à 14:07:35", "48\t50", "47\t49",
    "Marque 1 à 14:08:00", "30\t35", "0\t20", "Début pause à 14:08:10", "5\t20",
    "Fin de la pause à 14:09:00", "Marque 2 à 14:09:05", "160\t150", "10000\t9000",
    "Simulation suspendue à 14:10:00", "Arrêt de l'enregistrement à 14:10:30",
]

TEN_TIMES = "\t16.7" * 8 + "\t1234.5\t0.0"
FRAME_TIMED_FLIGHT = HEADER[:-1] + [
    "[ Nombres suivants = Durées des 10 derniers frames, en millisecondes ]", "",
    "Début de l'enregistrement à 14:07:33", "Connecté à FSX à 14:07:35", "48\t50" + TEN_TIMES,
    "Marque 1 à 14:08:00", "60\t60" + "\t16.7" * 10, "48\t50", "48\t50" + "\t16.7" * 9,
    "48\t50" + TEN_TIMES + "\t", "48\t50\t16,7" + "\t16.7" * 9, "0\t20\t999999.9" + "\t0.0" * 9,
    "Arrêt de l'enregistrement à 14:10:30",
]

REPORT_SEEDS = [
    recording(FLIGHT),
    recording(FRAME_TIMED_FLIGHT),
    recording(FLIGHT, dated=False, end="\n"),
    recording(FLIGHT, encoding="utf-8"),
    recording(["", "Reprise de l'enregistrement à 23:59:58", "40\t40", "Marque 3 à 0:00:02",
               "41\t40", "Marque 4 à 23:00:00"]),
    recording(HEADER),
    recording(HEADER + ["Début de l'enregistrement à 9:05:07", "48\t5"], last_end=False),
    recording([f"{e} à 9:05:07" for e in EVENTS]),
    recording(HEADER + ["48 50", "48\t", "99999\t1", "Marque 0 à 14:00:00",
                        "Début pause à 24:00:00", "[ note ]", "<b>&amp;</b>"]),
    b"\x01" + b"MZ\x90\x00\x03\x00\x00\x00\x04\x00\x00\x00\xff\xff\x00\x00",
    b"\x00",
]


def record(kind, body=b"", declared_size=None):
    """A SimConnect record: dwSize (its real size unless told), dwVersion 4, dwID, body."""
    size = 12 + len(body) if declared_size is None else declared_size
    return struct.pack("<III", size, 4, kind) + body


def data_record(define_id, values, declared_count=None):
    count = len(values) if declared_count is None else declared_count
    return record(8, struct.pack("<7I", 0, 0, define_id, 0, 1, 1, count)
                  + b"".join(struct.pack("<d", v) for v in values))


def open_record(name, versions):
    return record(2, name.ljust(256, b"\0")[:256] + struct.pack("<10I", *versions, 0, 0))


SIMCONNECT_RECORD_SEEDS = [
    record(1, struct.pack("<III", 7, 5, 0)),                      # exception
    record(1, struct.pack("<III", 40, 1, 2)),                     # code beyond the list
    open_record(b"Simulateur", [10, 0, 61637, 0, 10, 0, 61259, 0]),
    open_record(b"A" * 256, [1, 2, 3, 4, 5, 6, 7, 8]),            # name without its end
    record(3),                                                    # quit
    record(4, struct.pack("<III", 0, 11, 1)),                     # Pause event
    record(4, struct.pack("<III", 0, 20, 2)),                     # View event
    data_record(94, [12.5]),
    data_record(99, [45.5, 6.25, 1200, 300, 270, 120, 118, 1]),
    data_record(42, []),
    data_record(42, [1.5, 2.5], declared_count=1000000),          # count beyond the size
    record(8, struct.pack("<7I", 0, 0, 42, 0, 1, 1, 3) + struct.pack("<dd", 1, 2),
           declared_size=4096),                                   # size beyond the bytes
    record(3, declared_size=8),                                   # shorter than a header
    record(4, struct.pack("<III", 0, 11, 1), declared_size=0),    # size 0
    record(4, struct.pack("<II", 0, 11)),                         # event cut short
    record(99),                                                   # unknown kind
    b"",
]


def write(folder, contents):
    target = here / "corpus" / folder
    target.mkdir(parents=True, exist_ok=True)
    for old in target.iterdir():
        old.unlink()
    for data in contents:
        (target / hashlib.sha1(data).hexdigest()).write_bytes(data)


write("parse_value", [s.encode("cp1252") for s in PARSER_INPUTS])
write("text_format", TEXT_FORMAT_SEEDS)
write("report", REPORT_SEEDS)
write("simconnect_record", SIMCONNECT_RECORD_SEEDS)

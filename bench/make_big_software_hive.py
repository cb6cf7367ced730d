#!/usr/bin/python3
"""Builds a SOFTWARE-like hive of about 160 MB for the benchmarks, and its
.reg export in UTF-8 and in UTF-16.

A tree of fan-out 40 with three values on every key (300,000 keys in all),
an Office subtree of 30,000 keys holding a few product registrations, and the
Windows NT and Windows CurrentVersion keys the report reads. The hive is
written with libhivex on a copy of an empty hive; the exports name the same
keys below HKEY_LOCAL_MACHINE\\SOFTWARE.

usage: make_big_software_hive.py EMPTY_HIVE HIVE REG_UTF8 REG_UTF16 DIGITAL_PRODUCT_ID_HEX [KEYS]

KEYS, 300,000 unless given, is the number of keys in all.
"""

import shutil
import sys

import hivex

FAN_OUT = 40
TOTAL_KEYS = 300_000
OFFICE_KEYS = 30_000
OFFICE_PRODUCTS = 3
BLOB_SIZE = 24
EXPORT_ROOT = "HKEY_LOCAL_MACHINE\\SOFTWARE"

REG_SZ = 1
REG_BINARY = 3
REG_DWORD = 4


def sz(text):
    return {"t": REG_SZ, "text": text, "value": (text + "\0").encode("utf-16-le")}


def dword(number):
    return {"t": REG_DWORD, "number": number, "value": number.to_bytes(4, "little")}


def binary(data):
    return {"t": REG_BINARY, "value": bytes(data)}


def export_value(value):
    if value["t"] == REG_SZ:
        return '"' + value["text"].replace("\\", "\\\\").replace('"', '\\"') + '"'
    if value["t"] == REG_DWORD:
        return f"dword:{value['number']:08x}"
    pairs = [f"{byte:02x}" for byte in value["value"]]
    # Long data is wrapped as the registry editor wraps it.
    lines = [",".join(pairs[i:i + 25]) for i in range(0, len(pairs), 25)]
    return "hex:" + ",\\\r\n  ".join(lines)


class Writer:
    """Adds each key to the hive and to both exports."""

    def __init__(self, hive, utf8, utf16):
        self.h = hive
        self.exports = [utf8, utf16]
        self.keys = 0
        for export in self.exports:
            export.write("\ufeff" if export is utf16 else "")
            export.write("Windows Registry Editor Version 5.00\r\n\r\n")

    def key(self, parent, path, name, values=()):
        node = self.h.node_add_child(parent, name)
        named = [dict(value, key=value_name) for value_name, value in values]
        if named:
            self.h.node_set_values(node, [{"key": v["key"], "t": v["t"], "value": v["value"]} for v in named])
        full = f"{path}\\{name}" if path else name
        text = f"[{EXPORT_ROOT}\\{full}]\r\n" + "".join(
            f'"{v["key"]}"={export_value(v)}\r\n' for v in named) + "\r\n"
        for export in self.exports:
            export.write(text)
        self.keys += 1
        return node, full

    def tree(self, top, top_path, count, prefix):
        """Adds `count` keys below `top`, breadth first, FAN_OUT below each key."""
        pending = [(top, top_path)]
        added = 0
        while added < count:
            parent, path = pending.pop(0)
            for i in range(min(FAN_OUT, count - added)):
                serial = self.keys
                pending.append(self.key(parent, path, f"{prefix}{i:02d}", [
                    ("DisplayName", sz(f"Component number {serial:07d} of the generated tree")),
                    ("Version", dword(serial)),
                    ("Data", binary((serial + i) & 0xFF for i in range(BLOB_SIZE))),
                ]))
                added += 1


def build(w, product_id, total_keys):
    root = w.h.root()
    microsoft, microsoft_path = w.key(root, "", "Microsoft")
    windows_nt, windows_nt_path = w.key(microsoft, microsoft_path, "Windows NT")
    w.key(windows_nt, windows_nt_path, "CurrentVersion", [
        ("ProductName", sz("Microsoft Windows XP")),
        ("CSDVersion", sz("Service Pack 3")),
        ("ProductId", sz("76487-OEM-0011903-00102")),
        ("RegisteredOwner", sz("Bench Owner")),
        ("RegisteredOrganization", sz("Bench Organization")),
        ("DigitalProductId", binary(product_id)),
    ])
    windows, windows_path = w.key(microsoft, microsoft_path, "Windows")
    w.key(windows, windows_path, "CurrentVersion", [("ProgramFilesDir", sz("C:\\Program Files"))])

    office, office_path = w.key(microsoft, microsoft_path, "Office")
    version, version_path = w.key(office, office_path, "11.0")
    registration, registration_path = w.key(version, version_path, "Registration")
    for product in range(OFFICE_PRODUCTS):
        w.key(registration, registration_path, f"{{90110409-6000-11D3-8CFE-01500483830{product}}}", [
            ("ProductName", sz(f"Microsoft Office Edition {product}")),
            ("DigitalProductID", binary(product_id)),
            ("ProductID", sz("73931-640-0000106-57211")),
        ])
    w.tree(office, office_path, OFFICE_KEYS - 3 - OFFICE_PRODUCTS, "Part")

    vendors, vendors_path = w.key(root, "", "Vendors")
    w.tree(vendors, vendors_path, total_keys - w.keys, "Vendor")


def main():
    empty, hive_file, utf8_file, utf16_file, product_id_hex = sys.argv[1:6]
    total_keys = int(sys.argv[6]) if len(sys.argv) > 6 else TOTAL_KEYS
    shutil.copyfile(empty, hive_file)
    h = hivex.Hivex(hive_file, write=True)
    with open(utf8_file, "w", encoding="utf-8", newline="") as utf8, \
            open(utf16_file, "w", encoding="utf-16-le", newline="") as utf16:
        build(Writer(h, utf8, utf16), bytes.fromhex(product_id_hex), total_keys)
    h.commit(hive_file)


if __name__ == "__main__":
    main()

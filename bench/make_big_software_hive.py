#!/usr/bin/python3
"""Builds a SOFTWARE-like hive of about 150 MB for the benchmarks.

A tree of fan-out 40 with three values on every key (300,000 keys in all),
an Office subtree of 30,000 keys holding a few product registrations, and the
Windows NT and Windows CurrentVersion keys the report reads. Written with
libhivex on a copy of an empty hive.

usage: make_big_software_hive.py EMPTY_HIVE OUTPUT DIGITAL_PRODUCT_ID_HEX
"""

import shutil
import sys

import hivex

FAN_OUT = 40
TOTAL_KEYS = 300_000
OFFICE_KEYS = 30_000
OFFICE_PRODUCTS = 3
BLOB_SIZE = 24

REG_SZ = 1
REG_BINARY = 3
REG_DWORD = 4


def sz(text):
    return (text + "\0").encode("utf-16-le")


def dword(number):
    return number.to_bytes(4, "little")


def filler_values(serial):
    return [
        {"key": "DisplayName", "t": REG_SZ, "value": sz(f"Component number {serial:07d} of the generated tree")},
        {"key": "Version", "t": REG_DWORD, "value": dword(serial)},
        {"key": "Data", "t": REG_BINARY, "value": bytes((serial + i) & 0xFF for i in range(BLOB_SIZE))},
    ]


def add_tree(h, top, count, prefix, serial):
    """Adds `count` keys below `top`, breadth first, FAN_OUT below each key."""
    pending = [top]
    added = 0
    while added < count:
        parent = pending.pop(0)
        for i in range(min(FAN_OUT, count - added)):
            child = h.node_add_child(parent, f"{prefix}{i:02d}")
            h.node_set_values(child, filler_values(serial + added))
            pending.append(child)
            added += 1
    return added


def add_key(h, parent, name, values=()):
    node = h.node_add_child(parent, name)
    if values:
        h.node_set_values(node, list(values))
    return node


def main():
    empty, output, product_id_hex = sys.argv[1:4]
    product_id = bytes.fromhex(product_id_hex)
    shutil.copyfile(empty, output)
    h = hivex.Hivex(output, write=True)
    microsoft = add_key(h, h.root(), "Microsoft")
    keys = 1

    windows_nt = add_key(h, microsoft, "Windows NT")
    add_key(h, windows_nt, "CurrentVersion", [
        {"key": "ProductName", "t": REG_SZ, "value": sz("Microsoft Windows XP")},
        {"key": "CSDVersion", "t": REG_SZ, "value": sz("Service Pack 3")},
        {"key": "ProductId", "t": REG_SZ, "value": sz("76487-OEM-0011903-00102")},
        {"key": "RegisteredOwner", "t": REG_SZ, "value": sz("Bench Owner")},
        {"key": "RegisteredOrganization", "t": REG_SZ, "value": sz("Bench Organization")},
        {"key": "DigitalProductId", "t": REG_BINARY, "value": product_id},
    ])
    windows = add_key(h, microsoft, "Windows")
    add_key(h, windows, "CurrentVersion", [{"key": "ProgramFilesDir", "t": REG_SZ, "value": sz("C:\\Program Files")}])
    keys += 4

    office = add_key(h, microsoft, "Office")
    registration = add_key(h, add_key(h, office, "11.0"), "Registration")
    keys += 3
    for product in range(OFFICE_PRODUCTS):
        add_key(h, registration, f"{{90110409-6000-11D3-8CFE-01500483830{product}}}", [
            {"key": "ProductName", "t": REG_SZ, "value": sz(f"Microsoft Office Edition {product}")},
            {"key": "DigitalProductID", "t": REG_BINARY, "value": product_id},
            {"key": "ProductID", "t": REG_SZ, "value": sz("73931-640-0000106-57211")},
        ])
    keys += OFFICE_PRODUCTS
    office_filler = OFFICE_KEYS - 3 - OFFICE_PRODUCTS
    keys += add_tree(h, office, office_filler, "Part", keys)

    software = add_key(h, h.root(), "Vendors")
    keys += 1
    add_tree(h, software, TOTAL_KEYS - keys, "Vendor", keys)
    h.commit(output)


if __name__ == "__main__":
    main()

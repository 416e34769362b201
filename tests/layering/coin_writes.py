#!/usr/bin/env python3
"""Coins change in one place: `foundation/CoinLedger.cpp`.

Fails, printing `file:line: text`, on any other file under src/ that names the stored coin key
(`StoreKeys::COIN` or "coin"), or calls the store's coin setters, outside the store's own files
(which define the key, read it and forward the setters to the ledger).

    coin_writes.py [--src src]
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import source_lines  # noqa: E402

LEDGER = "foundation/CoinLedger.cpp"
STORE = ("foundation/LocalStore.h", "foundation/LocalStore.cpp")
KEY = re.compile(r'StoreKeys::COIN\b|"coin"')
SETTER = re.compile(r"\b(SetCoinCount|AddCoinCount)\s*\(")


def offences(src):
    found = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            if rel == LEDGER or rel in STORE:
                continue
            with open(path, encoding="utf-8") as f:
                for n, line in enumerate(f, 1):
                    code = line.split("//", 1)[0]
                    if KEY.search(code) or SETTER.search(code):
                        found.append(f"{path}:{n}: {line.strip()}")
    return found


def main():
    return source_lines.run(offences, f"coin write(s) outside {LEDGER}: go through CoinLedger::Commit")


if __name__ == "__main__":
    sys.exit(main())

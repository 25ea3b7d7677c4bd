#!/usr/bin/env python3
"""Writes deb-src lines for the machine's own Debian entries (the system's apt settings stay as they are)."""
import glob
import sys


def debian(uris, signed_by):
    return "debian-archive-keyring" in signed_by or any("debian.org" in u for u in uris)


def one_line(path, out):
    for line in open(path, encoding="utf-8", errors="replace"):
        parts = line.split("#", 1)[0].split()
        if len(parts) < 3 or parts[0] != "deb":
            continue
        options = ""
        if parts[1].startswith("["):
            end = next(i for i, p in enumerate(parts) if p.endswith("]"))
            options = " ".join(parts[1:end + 1]) + " "
            parts = [parts[0]] + parts[end + 1:]
        if debian([parts[1]], options):
            out.append("deb-src " + options + " ".join(parts[1:]))


def deb822(path, out):
    for stanza in open(path, encoding="utf-8", errors="replace").read().split("\n\n"):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith("#") or ":" not in line or line[0].isspace():
                continue
            key, value = line.split(":", 1)
            fields[key.strip().lower()] = value.strip()
        if "deb" not in fields.get("types", "").split() or fields.get("enabled", "yes") == "no":
            continue
        uris = fields.get("uris", "").split()
        signed = fields.get("signed-by", "")
        if not debian(uris, signed):
            continue
        option = f"[signed-by={signed}] " if signed and not signed.startswith("-") else ""
        for uri in uris:
            for suite in fields.get("suites", "").split():
                out.append(f"deb-src {option}{uri} {suite} {fields.get('components', '')}".rstrip())


def main():
    out = []
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
        try:
            one_line(path, out)
        except OSError:
            pass
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        deb822(path, out)
    if not out:
        sys.exit("no Debian entry in the apt settings")
    print("\n".join(dict.fromkeys(out)))


main()

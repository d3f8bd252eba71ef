#!/usr/bin/env python3
"""Holds the one-way stack of src/LAYERS: every quoted #include under src/ and app/ must run
down the stack, game code must not include third-party headers, and src/platform must not
include game code. Prints each fault as file:line and exits 1 if there is any."""
import pathlib
import re
import sys

THIRD_PARTY = re.compile(
    r"^(btBullet|Bullet|LinearMath|BulletCollision|BulletDynamics|Recast|Detour|DetourCrowd|"
    r"DetourTileCache|SDL|GL/|GLES|glad|imgui|nlohmann|curl|httplib|stb_)", re.IGNORECASE)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_layers(root):
    ranks = {}
    lines = (root / "src" / "LAYERS").read_text().splitlines()
    folders = [line.split() for line in lines if line.strip() and not line.startswith("#")]
    for rank, row in enumerate(folders):
        for folder in row:
            ranks[folder] = rank
    return ranks


def owner_of(path, root):
    parts = path.relative_to(root).parts
    if parts[0] == "app":
        return "app"
    return parts[1] if len(parts) > 2 else ""  # "" for files straight under src/


def faults_in(path, root, ranks):
    owner = owner_of(path, root)
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        bracket, target = match.groups()
        top = target.split("/")[0]
        where = f"{path.relative_to(root)}:{number}"
        if THIRD_PARTY.match(target) and owner != "platform":
            yield f"{where}: game code includes the third-party header <{target}>; reach it through src/platform"
        if bracket != '"':
            continue
        if owner == "platform" and top != "platform" and (top in ranks or top == "GameTypes.h"):
            yield f"{where}: the engine layer includes game code \"{target}\""
        elif owner in ranks and top in ranks and top != owner and ranks[top] <= ranks[owner]:
            side = "beside" if ranks[top] == ranks[owner] else "above"
            yield f"{where}: {owner}/ includes \"{target}\" from {top}/, which stands {side} it in src/LAYERS"
        elif owner in ranks and top not in ranks and top != "platform" and "/" in target:
            yield f"{where}: \"{target}\" is in no folder of src/LAYERS"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    ranks = read_layers(root)
    unknown = sorted(p.name for p in (root / "src").iterdir()
                     if p.is_dir() and p.name != "platform" and p.name not in ranks)
    faults = [f"src/{name}: a game folder missing from src/LAYERS" for name in unknown]
    for folder in ("src", "app"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".h", ".hpp", ".cpp"):
                faults.extend(faults_in(path, root, ranks))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the stack of src/LAYERS", file=sys.stderr)
        return 1
    print("includes follow src/LAYERS")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Fails when a file under src/ includes a folder that src/CMakeLists.txt does not let its own folder use, or lies in a
folder that no target there builds."""

import re
import sys
from pathlib import Path

SRC = Path(__file__).resolve().parents[2] / "src"


def read_modules():
    """Maps each folder to the folders that it may include, itself among them."""
    allowed = {}
    for folder, words in re.findall(r"^vostrel_module\(([\w/]+)([^)]*)\)", (SRC / "CMakeLists.txt").read_text(), re.M):
        used = [allowed[earlier] for earlier in allowed if earlier.replace("/", "_") in words.split()]
        allowed[folder] = {folder}.union(*used)
    return allowed


def main():
    allowed = read_modules()

    def module_of(path):
        return max((folder for folder in allowed if path.startswith(folder + "/")), key=len, default=None)

    faults = []
    for file in sorted([*SRC.rglob("*.h"), *SRC.rglob("*.cpp")]):
        name = file.relative_to(SRC).as_posix()
        module = module_of(name)
        if not module and "/" in name:
            faults.append(f"src/{name}: no folder of src/CMakeLists.txt builds it")
        if module:
            for included in re.findall(r'^#include "([^"]+)"', file.read_text(), re.M):
                if module_of(included) not in allowed[module]:
                    faults.append(f"src/{name}: {module} may not include {included}")
    sys.exit("\n".join(faults) or 0)


if __name__ == "__main__":
    main()

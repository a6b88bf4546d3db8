#!/usr/bin/python3
"""Fails when a file under src/ includes a folder that src/CMakeLists.txt does not let its own folder use, or lies in a
folder that no target there builds."""

import re
import sys
from pathlib import Path

SRC = Path(__file__).resolve().parents[2] / "src"


def read_modules():
    """Maps each folder to the folders that it may include, itself among them. An aggregate stands for all that its
    targets may include."""
    allowed, targets = {}, {}
    lines = re.findall(r"^vostrel_(module|aggregate)\(([\w/]+)([^)]*)\)", (SRC / "CMakeLists.txt").read_text(), re.M)
    for kind, folder, words in lines:
        used = [targets[word] for word in words.split() if word in targets]
        reach = set().union(*used)
        if kind == "module":
            allowed[folder] = reach | {folder}
            targets[folder.replace("/", "_")] = allowed[folder]
        else:
            targets[folder] = reach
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

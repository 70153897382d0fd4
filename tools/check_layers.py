#!/usr/bin/env python3
"""Checks that the code's dependencies only point down the layers of tools/layers.txt.

Reads every #include "..." of engine/, game/ and app/ and every target link in their
CMakeLists.txt files, and fails (exit 1) on:
  - an include or a link that points up a layer, or to a peer on the same line;
  - a folder with a CMakeLists.txt (or a file outside any such folder) that the list lacks;
  - a game/ folder that is not exactly one library target building exactly that folder
    (sources of another folder, or a sub-folder that has a CMakeLists.txt of its own);
  - a CMakeLists.txt that adds folders itself (the top-level walk adds every folder, once) or
    guards a target with if(NOT TARGET ...).

To add a folder, add its line to tools/layers.txt (its header says how). Usage:
    tools/check_layers.py [ROOT]          ROOT defaults to the tree this script is in
"""

import os
import re
import sys

CHECKED_ROOTS = ("engine", "game", "app")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
COMMAND = re.compile(r"\b(brisko_library|add_library|add_executable|target_link_libraries)\s*\(",
                     re.IGNORECASE)
DEP_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "PUBLIC_DEPS", "PRIVATE_DEPS", "SOURCES",
                "STATIC", "SHARED", "OBJECT"}


def read_layers(path):
    """Folder -> (line index, line number) from the layer list."""
    layers = {}
    index = 0
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].split()
            if not line:
                continue
            for folder in line:
                folder = folder.strip("/")
                if folder in layers:
                    raise SystemExit(f"{path}:{number}: {folder} is listed twice")
                layers[folder] = (index, number)
            index += 1
    return layers


def strip_cmake_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def command_args(text, start):
    """The text between the parenthesis opening at `start - 1` and its match."""
    depth = 1
    i = start
    while i < len(text) and depth:
        if text[i] == "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
        i += 1
    return text[start:i - 1]


class Tree:
    def __init__(self, root, layers):
        self.root = root
        self.layers = layers
        self.errors = []
        # Folders (relative, "/"-separated) under the checked roots that have a CMakeLists.txt.
        self.target_folders = set()
        for top in CHECKED_ROOTS:
            for folder, dirs, files in os.walk(os.path.join(root, top)):
                dirs.sort()
                if "CMakeLists.txt" in files:
                    self.target_folders.add(self.rel(folder))

    def rel(self, path):
        return os.path.relpath(path, self.root).replace(os.sep, "/")

    def folder_of(self, relpath):
        """The nearest folder above `relpath` that has a CMakeLists.txt, or None."""
        parts = relpath.split("/")[:-1]
        while parts:
            candidate = "/".join(parts)
            if candidate in self.target_folders:
                return candidate
            parts.pop()
        return None

    def error(self, where, message):
        self.errors.append(f"{where}: {message}")

    def unlisted(self, folder):
        return (f"folder {folder} is not in tools/layers.txt; add it on the line of its layer "
                f"(see that file's header)")

    def check_edge(self, where, source, target, what):
        """source and target are listed folders; what names the edge for the message."""
        if source == target:
            return
        s, t = self.layers[source][0], self.layers[target][0]
        if t > s:
            self.error(where, f"{what} points up a layer: {source} (tools/layers.txt line "
                              f"{self.layers[source][1]}) uses {target} (line "
                              f"{self.layers[target][1]}); turn the dependency around")
        elif t == s:
            self.error(where, f"{what} points sideways: {source} and {target} are peers on "
                              f"line {self.layers[source][1]} of tools/layers.txt; put one below "
                              f"the other or turn the dependency around")

    def check_folders(self):
        for folder in sorted(self.target_folders):
            if folder not in self.layers:
                self.error(f"{folder}/CMakeLists.txt", self.unlisted(folder))

    def check_includes(self):
        for top in CHECKED_ROOTS:
            for folder, dirs, files in os.walk(os.path.join(self.root, top)):
                dirs.sort()
                for name in sorted(files):
                    if not name.endswith(SOURCE_SUFFIXES):
                        continue
                    path = os.path.join(folder, name)
                    relpath = self.rel(path)
                    source = self.folder_of(relpath)
                    if source is None:
                        self.error(relpath, "file outside every folder with a CMakeLists.txt")
                        continue
                    if source not in self.layers:
                        continue  # reported once by check_folders
                    self.check_file_includes(path, relpath, source)

    def check_file_includes(self, path, relpath, source):
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                included = m.group(1)
                if not os.path.exists(os.path.join(self.root, included)):
                    continue  # relative to the including file, or a third-party header
                where = f"{relpath}:{number}"
                target = self.folder_of(included)
                if target is None or target not in self.layers:
                    top = included.split("/", 1)[0]
                    if top in CHECKED_ROOTS and target is not None:
                        self.error(where, self.unlisted(target))
                    else:
                        self.error(where, f"includes {included}, which is outside the layered "
                                          f"code ({', '.join(CHECKED_ROOTS)})")
                    continue
                self.check_edge(where, source, target, f'#include "{included}"')

    def check_cmake(self):
        defined = {}  # target -> folder
        links = []    # (where, folder, dependency names)
        for folder in sorted(self.target_folders):
            path = os.path.join(self.root, folder, "CMakeLists.txt")
            where = f"{folder}/CMakeLists.txt"
            with open(path, encoding="utf-8") as f:
                text = strip_cmake_comments(f.read())
            if re.search(r"\badd_subdirectory\s*\(", text, re.IGNORECASE):
                self.error(where, "adds a folder itself; every folder with a CMakeLists.txt is "
                                  "added by the top-level walk (brisko_add_subdirectories)")
            if re.search(r"\bif\s*\(\s*NOT\s+TARGET\b", text, re.IGNORECASE):
                self.error(where, "guards a target with if(NOT TARGET ...); a folder builds "
                                  "exactly its own target")
            libraries = []
            for m in COMMAND.finditer(text):
                command = m.group(1).lower()
                args = command_args(text, m.end()).split()
                if not args:
                    continue
                name = args[0]
                if command == "target_link_libraries":
                    links.append((where, folder, args[1:]))
                    continue
                defined[name] = folder
                if command in ("brisko_library", "add_library"):
                    libraries.append(name)
                if command == "brisko_library":
                    self.check_sources(where, folder, args[1:])
                    links.append((where, folder, args[1:]))
            if folder.startswith("game/") and len(libraries) != 1:
                self.error(where, f"a game folder is exactly one library target; found "
                                  f"{len(libraries)} ({', '.join(libraries) or 'none'})")
        for where, folder, deps in links:
            if folder not in self.layers:
                continue
            for dep in deps:
                target = defined.get(dep)
                if target is None or target not in self.layers:
                    continue  # a keyword, a third-party target, or a folder reported already
                self.check_edge(where, folder, target, f"link to {dep}")

    def check_sources(self, where, folder, args):
        in_sources = False
        for arg in args:
            if arg in DEP_KEYWORDS:
                in_sources = arg == "SOURCES"
                continue
            if not in_sources:
                continue
            if arg.startswith("${PROJECT_SOURCE_DIR}/"):
                relpath = arg[len("${PROJECT_SOURCE_DIR}/"):]
            elif arg.startswith("${CMAKE_CURRENT_SOURCE_DIR}/"):
                relpath = folder + "/" + arg[len("${CMAKE_CURRENT_SOURCE_DIR}/"):]
            elif "$" in arg:
                continue
            else:
                relpath = folder + "/" + arg
            relpath = os.path.normpath(relpath).replace(os.sep, "/")
            owner = self.folder_of(relpath)
            if owner != folder:
                self.error(where, f"builds {arg}, which belongs to {owner or 'no folder'}; a "
                                  f"folder builds its own files only")


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    layers = read_layers(os.path.join(root, "tools", "layers.txt"))
    tree = Tree(root, layers)
    tree.check_folders()
    tree.check_includes()
    tree.check_cmake()
    for message in tree.errors:
        print(message, file=sys.stderr)
    if tree.errors:
        print(f"layer check: {len(tree.errors)} problem(s)", file=sys.stderr)
        return 1
    print(f"layer check: {len(tree.target_folders)} folders, no edge points up")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Puts `SPDX-License-Identifier: MIT` on the first line of each of the project's source files, in
the comment syntax of its kind (after the shebang of a script), or with --check lists the source
files that lack it and fails. Running it again changes nothing.

    python3 tools/add-spdx.py [--check] [--root DIR] [FILE...]

The files are the ones git tracks (every file under DIR outside build/ where there is no git),
or the FILEs given. Source files are code and build files: C++ (.cpp, .h), JavaScript and
TypeScript, CSS, HTML, Python, shell scripts and extensionless scripts with a shebang, CMake files.
Data (JSON scenes and maps, recorded solutions, fixtures), documents and pictures are left alone.
"""
import argparse
import os
import subprocess
import sys

TAG = "SPDX-License-Identifier: MIT"

# The comment each kind of file takes: (before, after).
LINE_COMMENTS = {
    ".cpp": ("// ", ""), ".cc": ("// ", ""), ".h": ("// ", ""), ".hpp": ("// ", ""),
    ".js": ("// ", ""), ".mjs": ("// ", ""), ".cjs": ("// ", ""), ".ts": ("// ", ""),
    ".java": ("// ", ""), ".kt": ("// ", ""),
    ".css": ("/* ", " */"),
    ".html": ("<!-- ", " -->"),
    ".py": ("# ", ""), ".sh": ("# ", ""), ".cmake": ("# ", ""),
}
NAMED = {"CMakeLists.txt": ("# ", "")}
# Folders whose files are data even when they look like code or scripts.
DATA_FOLDERS = ("tests/fixtures/", "tests/solutions/", "assets/", "docs/")
SKIP_FOLDERS = ("build/", ".git/", "node_modules/")


def comment_for(path, first_line):
    """The comment syntax for the file, or None when it is not a source file."""
    rel = path.replace(os.sep, "/")
    if rel.startswith(SKIP_FOLDERS) or rel.startswith(DATA_FOLDERS):
        return None
    name = os.path.basename(rel)
    if name in NAMED:
        return NAMED[name]
    ext = os.path.splitext(name)[1]
    if ext in LINE_COMMENTS:
        return LINE_COMMENTS[ext]
    if ext == "" and first_line.startswith("#!"):
        return ("# ", "")
    return None


def header_index(lines, kind):
    """Where the tag's line goes: after a shebang, after an HTML doctype, else first."""
    if lines and lines[0].startswith("#!"):
        return 1
    if kind[0] == "<!-- " and lines and lines[0].lower().startswith("<!doctype"):
        return 1
    return 0


def process(root, rel, check):
    """Returns True when the file is as it should be (after fixing it, unless checking)."""
    path = os.path.join(root, rel)
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return True
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        return True  # not a text file: not source
    lines = text.splitlines(keepends=True)
    kind = comment_for(rel, lines[0] if lines else "")
    if kind is None:
        return True
    at = header_index(lines, kind)
    wanted = kind[0] + TAG + kind[1]
    if len(lines) > at and lines[at].rstrip("\r\n") == wanted:
        return True
    if check:
        return False
    newline = "\r\n" if lines and lines[0].endswith("\r\n") else "\n"
    lines.insert(at, wanted + newline)
    mode = os.stat(path).st_mode
    with open(path, "wb") as f:
        f.write("".join(lines).encode("utf-8"))
    os.chmod(path, mode)
    print(f"added: {rel}")
    return True


def listed_files(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True, capture_output=True).stdout
        return [p for p in out.decode().split("\0") if p]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, dirs, names in os.walk(root):
            rel_folder = os.path.relpath(folder, root)
            dirs[:] = [d for d in dirs if d not in (".git", "build", "node_modules")]
            files += [os.path.normpath(os.path.join(rel_folder, n)) for n in names]
        return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="list the source files without the line and fail; change nothing")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    files = args.files or listed_files(root)
    missing = [rel for rel in sorted(files) if not process(root, rel, args.check)]
    for rel in missing:
        print(f"{rel}: the first line is not \"{TAG}\" (python3 tools/add-spdx.py adds it)", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())

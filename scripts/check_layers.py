#!/usr/bin/env python3
"""Checks the layering of the source folders: a folder may include headers of its own
layer or below, never of a layer above; portfeed and setup include nothing of the
others; the core folders include no Qt header. Prints each violation with file and line
and exits 1 when there is one. In shell/app, only the main window and the application
include their own headers: the command modules work through the command context.
document/testing/ (direct access to an open document's pattern) is for tests only.
Usage: check_layers.py SOURCE_ROOT"""

import re
import sys
from pathlib import Path

# Lowest first; folders that share a number may not include each other.
RANK = {
    "model": 0,
    "lettering": 1,
    "document": 2,
    "import": 3,
    "output": 3,
    "trace": 3,
    "formats": 4,
    "settings": 4,
    "language": 4,
    "platform": 5,
    "kerfcut": 6,
    "editor": 6,
    "shell": 7,
}
STANDALONE = {"portfeed", "setup"}  # separate programs that share no code
NO_QT = {"model", "lettering", "document", "import", "output", "trace", "formats", "settings",
         "language"}
SHARED = {"testing"}  # test support, below every layer and free of them all
# Headers of the window and the application, and the only files of shell/app that may
# include them; a command gets what it needs from shell/app/command_context.h.
WINDOW_HEADERS = {"shell/app/main_frame.h", "shell/app/design_app.h"}
WINDOW_FILES = {"main_frame", "design_app"}
# Headers that reach past the document's edit route: only test sources may include them.
TEST_ONLY_PREFIX = "document/testing/"
TEST_FOLDERS = {"tests", "testing", "fuzz"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^(Qt[A-Za-z]*/|Q[A-Z][A-Za-z]*$|q[a-z]+\.h$)")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".cxx"}


def violations(root: Path):
    folders = set(RANK) | STANDALONE
    for folder in sorted(folders):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(2)
                where = f"{path.relative_to(root)}:{number}: {header}"
                if match.group(1) == "<":
                    if folder in NO_QT and QT_HEADER.match(header):
                        yield f"{where}: Qt header in a core folder"
                    continue
                if header.startswith(TEST_ONLY_PREFIX) and not (
                        set(path.relative_to(root).parts[:-1]) & TEST_FOLDERS):
                    yield f"{where}: only tests may reach past the edit route"
                if (header in WINDOW_HEADERS and path.parent == root / "shell" / "app"
                        and path.stem not in WINDOW_FILES):
                    yield f"{where}: a command module includes the window; use command_context.h"
                target = header.split("/", 1)[0]
                if target == folder or target in SHARED or target not in folders:
                    continue
                if folder in STANDALONE or target in STANDALONE:
                    yield f"{where}: {folder} shares no code with {target}"
                elif RANK[target] >= RANK[folder]:
                    yield f"{where}: {folder} must not include {target} (same or higher layer)"


def main() -> int:
    root = Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = list(violations(root))
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

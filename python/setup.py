"""Build steps of the Python distribution that pyproject.toml cannot state.

The version is the project's (top-level CMakeLists.txt); the build writes it
into the module _alle_version and copies the shared libraries into the
packages, from ALLE_LIBRARY_DIR or else from the project's release build.
"""

import os
import pathlib
import re
import shutil

from setuptools import Distribution, setup
from setuptools.command.build_py import build_py

HERE = pathlib.Path(__file__).resolve().parent
PROJECT = HERE.parent
VERSION = re.search(r"project\(\s*\w+\s+VERSION\s+([0-9.]+)",
                    (PROJECT / "CMakeLists.txt").read_text(encoding="utf-8")).group(1)
MAJOR = VERSION.split(".")[0]
LIBRARIES = ("VAPORCALC", "THREADKIT")


def library_file(name: str) -> pathlib.Path:
    """The built library NAME: libNAME.so.MAJOR, or NAME.dll for Windows."""
    files = (f"lib{name}.so.{MAJOR}", f"{name}.dll")
    explicit = os.environ.get("ALLE_LIBRARY_DIR")
    folders = ([pathlib.Path(explicit)] if explicit else
               [PROJECT / "build" / preset / "AlleGlobalRoutinen" / name for preset in ("release", "debug")])
    for folder in folders:
        for file in files:
            if (folder / file).exists():
                return folder / file
    raise SystemExit(f"{' or '.join(files)} not found in {', '.join(map(str, folders))}: build the libraries first "
                     "(./build.sh test) or name their folder in ALLE_LIBRARY_DIR")


class BuildWithLibraries(build_py):
    def run(self):
        super().run()
        out = pathlib.Path(self.build_lib)
        (out / "_alle_version.py").write_text(f'VERSION = "{VERSION}"\n', encoding="utf-8")
        for name in LIBRARIES:
            source = library_file(name)
            shutil.copyfile(source, out / name.lower() / source.name)  # the file itself, not a link


class BinaryDistribution(Distribution):
    """The wheel carries shared libraries: it is for one platform."""

    def has_ext_modules(self):
        return True


setup(version=VERSION, cmdclass={"build_py": BuildWithLibraries}, distclass=BinaryDistribution)

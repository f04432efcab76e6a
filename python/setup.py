"""Build steps of the Python distribution that pyproject.toml cannot state.

The version is the project's (top-level CMakeLists.txt); the build writes it
into the module _alle_version and copies the shared libraries into the
packages: from ALLE_LIBRARY_DIR when it is set, else from the project's
release or debug build, else it builds them itself (CMake, Release, the
libraries alone) in build/python of the project. The wheel holds the
libraries, so it is for one platform (any Python 3: they are loaded with
ctypes, not as extension modules).
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Distribution, setup
from setuptools.command.build_py import build_py
from setuptools.command.install import install

try:
    from setuptools.command.bdist_wheel import bdist_wheel
except ImportError:  # setuptools before 70.1: the wheel package has it
    try:
        from wheel.bdist_wheel import bdist_wheel
    except ImportError:  # no wheel to build
        bdist_wheel = None

HERE = pathlib.Path(__file__).resolve().parent
PROJECT = HERE.parent
VERSION = re.search(r"project\(\s*\w+\s+VERSION\s+([0-9.]+)",
                    (PROJECT / "CMakeLists.txt").read_text(encoding="utf-8")).group(1)
MAJOR = VERSION.split(".")[0]
LIBRARIES = ("VAPORCALC", "THREADKIT")
OWN_BUILD = PROJECT / "build" / "python"


def built_file(folder: pathlib.Path, name: str):
    """The library NAME in FOLDER (libNAME.so.MAJOR or NAME.dll), or None."""
    for file in (f"lib{name}.so.{MAJOR}", f"{name}.dll"):
        if (folder / file).exists():
            return folder / file
    return None


def build_libraries() -> None:
    """Configures and builds the two libraries in OWN_BUILD (again each time: an
    unchanged build is a no-op)."""
    cmake = shutil.which("cmake")
    if cmake is None:
        raise SystemExit("no built libraries found and no cmake to build them: install CMake and a C++20 "
                         "compiler, build the libraries (./build.sh test), or name their folder in "
                         "ALLE_LIBRARY_DIR")
    generator = ["-G", "Ninja"] if shutil.which("ninja") and not (OWN_BUILD / "CMakeCache.txt").exists() else []
    print(f"building the libraries in {OWN_BUILD}", file=sys.stderr)
    subprocess.run([cmake, "-S", str(PROJECT), "-B", str(OWN_BUILD), *generator, "-DCMAKE_BUILD_TYPE=Release",
                    "-DALLE_BUILD_TESTS=OFF", "-DALLE_BUILD_TOOLS=OFF"], check=True)
    subprocess.run([cmake, "--build", str(OWN_BUILD), "--target", *LIBRARIES], check=True)


def library_files() -> list:
    """The built library files, one per library."""
    explicit = os.environ.get("ALLE_LIBRARY_DIR")
    if explicit:
        found = [built_file(pathlib.Path(explicit), name) for name in LIBRARIES]
        missing = [name for name, file in zip(LIBRARIES, found) if file is None]
        if missing:
            raise SystemExit(f"ALLE_LIBRARY_DIR={explicit} holds no built {' or '.join(missing)}")
        return found
    for preset in ("release", "debug"):
        found = [built_file(PROJECT / "build" / preset / "AlleGlobalRoutinen" / name, name) for name in LIBRARIES]
        if None not in found:
            return found
    build_libraries()
    return [built_file(OWN_BUILD / "AlleGlobalRoutinen" / name, name) for name in LIBRARIES]


class BuildWithLibraries(build_py):
    def run(self):
        super().run()
        out = pathlib.Path(self.build_lib)
        (out / "_alle_version.py").write_text(f'VERSION = "{VERSION}"\n', encoding="utf-8")
        for name, source in zip(LIBRARIES, library_files()):
            shutil.copyfile(source, out / name.lower() / source.name)  # the file itself, not a link


class BinaryDistribution(Distribution):
    """The wheel carries shared libraries: it is for one platform."""

    def has_ext_modules(self):
        return True


class Install(install):
    """Debian's build of setuptools (python3-setuptools-whl) asks the install
    command for Debian's install_layout and prefix_option, which only Debian's own
    Python has: elsewhere (a Python built from source, pyenv) the wheel build
    would stop. None is what Debian's Python gives them by default."""

    install_layout = None
    prefix_option = None


commands = {"build_py": BuildWithLibraries, "install": Install}
if bdist_wheel is not None:
    class PlatformWheel(bdist_wheel):
        """Tagged py3-none-PLATFORM: the libraries need no particular Python."""

        def get_tag(self):
            return ("py3", "none", super().get_tag()[2])

    commands["bdist_wheel"] = PlatformWheel

setup(version=VERSION, cmdclass=commands, distclass=BinaryDistribution)

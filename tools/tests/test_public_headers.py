"""The public headers as a C or C++ host includes them: each compiles alone,
with every warning an error, and names the project's version."""

import os
import pathlib
import subprocess

import pytest

SOURCE = pathlib.Path(os.environ["ALLE_SOURCE_DIR"])
HEADERS = {"vaporcalc": SOURCE / "AlleGlobalRoutinen/VAPORCALC/include/vaporcalc.h",
           "threadkit": SOURCE / "AlleGlobalRoutinen/THREADKIT/include/threadkit.h"}
TOOLS = {"vaporcalc": os.environ["VAPORCALC_TOOL"], "threadkit": os.environ["THREADKIT_TOOL"]}
# The compilers are no host of the libraries: no sanitizer runtime preloaded.
ENV = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}
LANGUAGES = [("c", os.environ["ALLE_C_COMPILER"], ["-std=c11"]),
             ("c++", os.environ["ALLE_CXX_COMPILER"], ["-std=c++11"]),
             ("c++", os.environ["ALLE_CXX_COMPILER"], ["-std=c++20"])]
WARNINGS = ["-Wall", "-Wextra", "-Wpedantic", "-Werror"]


@pytest.mark.parametrize("lang, compiler, std", LANGUAGES, ids=lambda v: v if isinstance(v, str) else " ".join(v))
@pytest.mark.parametrize("name", HEADERS)
def test_header_compiles_alone(tmp_path, name, lang, compiler, std):
    source = tmp_path / ("host.c" if lang == "c" else "host.cpp")
    source.write_text(f'#include "{name}.h"\n')
    p = subprocess.run([compiler, *std, *WARNINGS, f"-I{HEADERS[name].parent}", "-c", str(source),
                        "-o", str(tmp_path / "host.o")], capture_output=True, text=True, env=ENV, timeout=120)
    assert p.returncode == 0, p.stderr


@pytest.mark.parametrize("name", HEADERS)
def test_version_macros_are_the_tools_version(tmp_path, name):
    upper = name.upper()
    source = tmp_path / "version.c"
    source.write_text(f'#include <stdio.h>\n#include "{name}.h"\n'
                      f'int main(void) {{ printf("%d.%d.%d %s\\n", {upper}_VERSION_MAJOR, {upper}_VERSION_MINOR, '
                      f'{upper}_VERSION_PATCH, {upper}_VERSION_STRING); return 0; }}\n')
    exe = tmp_path / "version"
    subprocess.run([os.environ["ALLE_C_COMPILER"], "-std=c11", *WARNINGS, f"-I{HEADERS[name].parent}", str(source),
                    "-o", str(exe)], check=True, env=ENV, timeout=120)
    numbers, string = subprocess.run([str(exe)], capture_output=True, text=True, check=True).stdout.split()
    tool = subprocess.run([TOOLS[name], "--version"], capture_output=True, text=True, check=True).stdout
    assert numbers == string == os.environ["ALLE_PROJECT_VERSION"]
    assert tool == f"{name} {string}\n"

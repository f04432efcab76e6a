"""Reads host_requests.txt, the table of requests that every host takes or refuses alike (its format: the comment at
its top). Imported by the command-line tests beside it and by the Python binding's tests."""

import ast
import dataclasses
import pathlib
import shlex
from typing import Optional

TABLE = pathlib.Path(__file__).with_name("host_requests.txt")


@dataclasses.dataclass(frozen=True)
class Request:
    line: int              # in the table
    tool: str              # "vaporcalc", "threadkit"
    command: str           # "state", "thread", ...
    cli: Optional[list]    # the arguments after the command; None: no command-line form
    function: Optional[str]  # the Python function; None: no Python form
    kwargs: Optional[dict]
    outcome: str           # "ok", "fails", "refused"
    error: Optional[str]   # "ValueError" or "TypeError" when refused
    text: Optional[str]    # the message when refused

    @property
    def name(self) -> str:
        given = shlex.join(self.cli) if self.cli is not None else f"{self.function}({self.kwargs})"
        return f"{self.line}: {self.tool} {self.command} {given}"


def _python_call(text: str, where: str):
    call = ast.parse(text, mode="eval").body
    if not isinstance(call, ast.Call) or not isinstance(call.func, ast.Name) or call.args:
        raise ValueError(f"{where}: a Python call with keyword arguments only, such as state(t=100, x=1)")
    return call.func.id, {k.arg: ast.literal_eval(k.value) for k in call.keywords}


def read(path: pathlib.Path = TABLE) -> list:
    requests = []
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        if not raw.strip() or raw.lstrip().startswith("#"):
            continue
        where = f"{path.name}:{number}"
        fields = [f.strip() for f in raw.split(" | ", 3)]
        if len(fields) != 4:
            raise ValueError(f"{where}: four fields separated by ' | '")
        command, cli, python, outcome = fields
        tool, _, command = command.partition(" ")
        function, kwargs = _python_call(python, where) if python != "-" else (None, None)
        error = text = None
        if outcome.startswith("refused"):
            head, sep, text = outcome.partition(": ")
            error = {"refused": "ValueError", "refused TypeError": "TypeError"}.get(head)
            if not sep or error is None:
                raise ValueError(f"{where}: 'refused: TEXT' or 'refused TypeError: TEXT'")
            outcome = "refused"
        elif outcome not in ("ok", "fails"):
            raise ValueError(f"{where}: the outcome is ok, fails, refused: TEXT or refused TypeError: TEXT")
        requests.append(Request(number, tool, command, None if cli == "-" else shlex.split(cli), function, kwargs,
                                outcome, error, text))
    return requests

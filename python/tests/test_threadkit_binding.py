"""The Python binding of THREADKIT over the built library."""

import ctypes
import dataclasses
import json
import os
import subprocess

import pytest

import threadkit


def test_record_mirrors_have_the_library_sizes():
    assert ctypes.sizeof(threadkit.THREAD_REC) == 304
    assert ctypes.sizeof(threadkit.SELECT_REC) == 1936
    assert ctypes.sizeof(threadkit.CHECK_REC) == 44
    assert threadkit.THREAD_REC.SCREW_IN_LEN.offset == 300


def test_stud_dimensions():
    t = threadkit.thread(nominal=16, kind="SS", mu_head=0.12, mu_thread=0.12)
    assert (t.pitch, t.d_hole, t.sw, t.d_bearing, t.part_std, t.tool_std) == (2.0, 17.5, 24.0, 22.5, 4032, 838)
    assert t.d_core == t.d3_ext_min and t.torque_factor > 0
    assert t.kind == "SS" and t.pipe_size is None


def test_pipe_thread_overwrites_the_nominal_diameter():
    t = threadkit.thread(pipe="1/2", pipe_table="b")
    assert t.d_nom == pytest.approx(20.955, abs=1e-4) and t.pipe_size == "1/2"


def test_error_carries_both_texts_and_the_status():
    with pytest.raises(threadkit.ThreadkitError) as e:
        threadkit.thread(nominal=15, pitch=None)
    assert e.value.message_1 == e.value.message_2 == "E:Nicht als Regelgewinde vorgesehen (Steigung eingeben)"
    assert e.value.status == 101


@pytest.mark.parametrize("kwargs", [dict(), dict(nominal=16, pipe="1/2"), dict(nominal=16, kind="XX"),
                                    dict(nominal=16, parts=["wing-nut"])])
def test_arguments_the_library_does_not_know_are_refused(kwargs):
    with pytest.raises(ValueError):
        threadkit.thread(**kwargs)


def test_bolt_selection_and_the_check_of_its_proposal():
    sel = threadkit.select(kind="SS", method="area", area=5000, n_min=8, bolt_circle=400, inner=300,
                           fit_checks=["neighbour", "radial"])
    last = sel.proposals[-1]
    assert (last.count, last.diameter, last.pitch) == (8, 36, 4.0)
    assert sel.rows[0] == "FREI" and len(sel.rows) == 23
    nut = threadkit.thread(nominal=36, kind="SS")
    fit = threadkit.check(bolt_circle=400, bolts=last.count, corners=nut.e_corners, tool_a=nut.socket_d,
                          tool_b=nut.spanner_d, inner=300, checks=["neighbour", "radial"])
    assert fit.fits and fit.failed_bits == []
    tight = threadkit.check(bolt_circle=200, bolts=8, corners=80.0, checks=["chord"])
    assert tight.failed_bits == [1, 16, 18, 20]


def test_socket_note_is_converted_to_unicode():
    sel = threadkit.select(kind="SS", method="area", area=3300, n_min=16, bolt_circle=200, in_use=20,
                           fit_checks=["neighbour"])
    m20 = sel.proposals[-1]
    assert (m20.count, m20.diameter) == (16, 20)
    assert m20.note == "Eingesetztes Gewinde , Nur mit Steckschl\u00fcssel nach DIN 3124"


def test_a_result_the_lookup_does_not_compute_is_none_not_the_previous_lookups():
    m16 = threadkit.thread(nominal=16, kind="SS", mu_head=0.12, mu_thread=0.12)
    assert (m16.sw, m16.d_hole, m16.part_std) == (24.0, 17.5, 4032) and m16.torque_factor > 0
    m20 = threadkit.thread(nominal=20)
    assert (m20.sw, m20.d_hole, m20.torque_factor, m20.part_std, m20.e_corners) == (None, None, None, None, None)
    assert m20.pitch == 2.5 and m20.d_core == pytest.approx(16.5298, abs=1e-4)


# Two histories that leave a different value in every stored result: a
# reduced-shank bolt with metric limits, then a cap screw on a stud.
HISTORY_A = [dict(nominal=20, kind="DS", metric=True, mu_head=0.1, mu_thread=0.15)]
HISTORY_B = [dict(nominal=30, kind="DS", metric=True, mu_head=0.2, mu_thread=0.08),
             dict(nominal=12, kind="SS", parts=["cap-4762"], mu_head=0.14, mu_thread=0.11)]
LOOKUPS = [
    dict(nominal=16, kind="SS", mu_head=0.12, mu_thread=0.12),
    dict(nominal=16, kind="SS"),
    dict(nominal=16, kind="SS", dimensions_only=True),
    dict(nominal=20),
    dict(nominal=20, pitch=1.5),
    dict(nominal=24, kind="DS", mu_head=0.1, mu_thread=0.1),
    dict(nominal=24, kind="DS", dimensions_only=True),
    dict(nominal=30, parts=["waisted"]),
    dict(nominal=12, parts=["hex-4014"]),
    dict(nominal=12, kind="SS", parts=["cap-4762"], mu_head=0.1, mu_thread=0.1),
    dict(nominal=16, kind="SS", parts=["stud", "cap-4762"], mu_head=0.1, mu_thread=0.1),
    dict(nominal=10, parts=["set-4026"]),
    dict(nominal=24, parts=["nut-2510"]),
    dict(nominal=20, metric=True, parts=["nut-4032"]),
    dict(pipe="1/2", mu_head=0.12, mu_thread=0.12),
    dict(pipe="1 1/4", pipe_table="b"),
]


def _raw(**kwargs):
    """The record as the library returns it, every result included."""
    r = threadkit._thread_record(kwargs.pop("nominal", None), kwargs.pop("pitch", None), kwargs.pop("pipe", None),
                                 kwargs.pop("pipe_table", "a"), kwargs.pop("kind", None), kwargs.pop("parts", ()),
                                 kwargs.pop("metric", False), kwargs.pop("dimensions_only", False),
                                 kwargs.pop("mu_head", 0.0), kwargs.pop("mu_thread", 0.0), 0.0, lang=1)
    assert threadkit._lib.GEWDATEN(ctypes.byref(r)) == 0
    return {name: getattr(r, name) for name in threadkit.RESULTS}


def _after(history, lookup):
    for h in history:
        threadkit.thread(**h)
    return threadkit.thread(**lookup), _raw(**lookup)


def _stored():
    """What the library keeps: a failing lookup (M13 is not in the chart) hands back the stored results."""
    r = threadkit._thread_record(13, None, None, "a", None, (), False, False, 0.0, 0.0, 0.0, lang=1)
    assert threadkit._lib.GEWDATEN(ctypes.byref(r)) == 1
    return {name: getattr(r, name) for name in threadkit.RESULTS}


def test_the_histories_leave_different_values_everywhere():
    stored = []
    for history in (HISTORY_A, HISTORY_B):
        for h in history:
            threadkit.thread(**h)
        stored.append(_stored())
    assert [n for n in threadkit.RESULTS if stored[0][n] == stored[1][n]] == []


@pytest.mark.parametrize("lookup", LOOKUPS, ids=lambda k: " ".join(f"{a}={b}" for a, b in k.items()))
def test_a_result_is_shown_exactly_where_the_lookup_computed_it(lookup):
    # Shown results do not depend on what earlier lookups left; a result
    # hidden as not computed is one that does (or the friction data of a
    # friction coefficient of 0, which are computed but mean nothing).
    shown_a, raw_a = _after(HISTORY_A, lookup)
    shown_b, raw_b = _after(HISTORY_B, lookup)
    assert shown_a == shown_b
    friction_free = {"THREAD_FRICTION_ANGLE": lookup.get("mu_thread", 0) == 0,
                     "HEAD_FRICTION_ANGLE": lookup.get("mu_head", 0) == 0,
                     "TORQUE_FACTOR": lookup.get("mu_head", 0) == 0 or lookup.get("mu_thread", 0) == 0}
    for name in threadkit.RESULTS:
        value = getattr(shown_a, name.lower())
        if value is not None:
            assert value == raw_a[name] == raw_b[name], name
        elif not friction_free.get(name, False):
            assert raw_a[name] != raw_b[name], f"{name} is computed but not shown"


def test_pipe_thread_torque_factor_is_never_shown():
    # The library computes it with the friction diameter of the lookup before.
    after_m16 = threadkit.thread(nominal=16, kind="SS", mu_head=0.1, mu_thread=0.1) and \
        threadkit.thread(pipe="1/2", mu_head=0.1, mu_thread=0.1)
    threadkit.thread(nominal=64, kind="SS", mu_head=0.1, mu_thread=0.1)
    after_m64 = threadkit.thread(pipe="1/2", mu_head=0.1, mu_thread=0.1)
    assert after_m16 == after_m64 and after_m16.torque_factor is None and after_m16.d_friction is None
    assert after_m16.thread_friction_angle > 0 and after_m16.lead_angle > 0


def test_negative_friction_is_refused():
    with pytest.raises(ValueError):
        threadkit.thread(nominal=16, kind="SS", mu_head=-0.1, mu_thread=0.1)


def test_error_carries_the_library_text_and_its_english():
    with pytest.raises(threadkit.ThreadkitError) as e:
        threadkit.thread(nominal=13)
    assert e.value.message_de == e.value.message_1 == "E:Gewinde nicht vorgesehen"
    assert e.value.message_en == str(e.value) == "E:thread not provided" and e.value.status == 100


def test_english_of_notes_and_of_an_unknown_text():
    assert threadkit.english("Eingesetztes Gewinde , Nur mit Steckschl\u00fcssel nach DIN 3124") == \
        "thread now in use, socket wrench DIN 3124 only"
    assert threadkit.english("E:Neu") == "E:Neu" + threadkit.NOT_TRANSLATED
    s = threadkit.select(kind="SS", method="area", area=500.0, bolt_circle=100.0, in_use=8.0)
    assert s.proposals[0].diameter == 8 and s.proposals[0].note_en == "thread now in use, socket wrench DIN 3124 only"


def test_a_given_bolt_circle_turns_the_fit_checks_on():
    on = threadkit.select(kind="SS", method="area", area=3000.0, bolt_circle=300.0)
    off = threadkit.select(kind="SS", method="area", area=3000.0, bolt_circle=300.0, fit_checks=())
    assert (off.proposals[0].count, off.proposals[0].diameter) == (120, 8)
    assert on == threadkit.select(kind="SS", method="area", area=3000.0, bolt_circle=300.0,
                                  fit_checks=("neighbour", "radial"))
    assert all(p.diameter > 8 for p in on.proposals)


def test_the_load_case_methods_need_a_bolt_circle():
    with pytest.raises(ValueError, match="need --bolt-circle"):
        threadkit.select(kind="SS", method="bit30", f_1=4000.0, k_1a=640.0, z_1a=1.5)


@pytest.mark.parametrize("kwargs, args", [
    (dict(kind="SS", method="area", area=100000.0, bolt_circle=300.0),
     ["--kind", "SS", "--method", "area", "--area", "100000", "--bolt-circle", "300"]),
    (dict(kind="SS", method="area", area=3000.0, bolt_circle=300.0, inner=299.0, fit_checks=("radial",)),
     ["--kind", "SS", "--method", "area", "--area", "3000", "--bolt-circle", "300", "--inner", "299",
      "--check", "radial"]),
    (dict(kind="DS", method="bit30", f_1=4e6, k_1a=300.0, bolt_circle=300.0),
     ["--kind", "DS", "--method", "bit30", "--f1", "4000000", "--k1a", "300", "--bolt-circle", "300"]),
    (dict(kind="SS", method="area", area=5000.0, n_min=8.0, bolt_circle=400.0, inner=300.0),
     ["--kind", "SS", "--method", "area", "--area", "5000", "--n-min", "8", "--bolt-circle", "400", "--inner", "300"]),
])
def test_sizes_passed_over_with_the_reasons_the_tool_gives(kwargs, args):
    s = threadkit.select(**kwargs)
    tool = subprocess.run([os.environ["THREADKIT_TOOL"], "select", *args, "--json"], capture_output=True, text=True)
    expected = json.loads(tool.stdout)["passed_over"]
    assert expected and [dataclasses.asdict(p) for p in s.passed_over] == expected

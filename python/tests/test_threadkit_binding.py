"""The Python binding of THREADKIT over the built library."""

import ctypes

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

"""The Python binding of VAPORCALC over the built library."""

import ctypes

import pytest

import vaporcalc


def test_record_mirrors_have_the_library_sizes():
    assert ctypes.sizeof(vaporcalc.STEAM_REC) == 448
    assert ctypes.sizeof(vaporcalc.ISEX_REC) == 200
    assert ctypes.sizeof(vaporcalc.CP_REC) == 24
    assert vaporcalc.STEAM_REC.PSI.offset == 444


def test_saturation_temperature_from_gauge_pressure():
    s = vaporcalc.state(p_gauge=9.0, x=1.0)
    assert s.mode == 2 and s.p_abs == 10.0
    assert s.t_sat == pytest.approx(179.88, abs=0.005)


def test_superheated_state_and_its_isentropic_exponent():
    s = vaporcalc.state(p_gauge=9.0, t=300.0)
    assert (s.phase_text, s.phase_no, s.region_text, s.wet_text) == ("\u00dcberh. Dampf", 3, "Bereich 2", "NEIN")
    assert s.v == pytest.approx(0.2579759103, rel=1e-9)
    assert s.h == pytest.approx(3052.143158, rel=1e-9)
    assert s.x is None and s.v_vap is None
    k = vaporcalc.isentropic_exponent(t=300.0, p=10.0, x=1.0)
    assert k.kappa == pytest.approx(1.2950, abs=5e-4)


def test_wet_state_from_temperature_and_dryness():
    s = vaporcalc.state(t=100.0, x=0.5)
    assert s.p_sat == pytest.approx(1.0132526, rel=1e-7)
    assert s.region_text == "Bereich 1,2"
    assert s.h == pytest.approx((s.h_liq + s.h_vap) / 2, rel=1e-12)


def test_isentropic_exponent_error_carries_both_messages():
    with pytest.raises(vaporcalc.VaporcalcError) as e:
        vaporcalc.isentropic_exponent(t=800.0, p=10.0, x=1.0)
    assert e.value.message_de == "01ERROR > Temperaturbereich [   1.000 \u00b0C] -> [ 790.000 \u00b0C] !"
    assert e.value.message_en == "02ERROR > Temperature range [   1.000 \u00b0C] -> [ 790.000 \u00b0C] !"


def test_direct_task_computes_that_task_only():
    s = vaporcalc.state(task=2, p_abs=10.0)
    assert s.t_sat == pytest.approx(179.88, abs=0.005)
    assert s.p_sat is None and s.v is None and s.phase_text is None


def test_phase_text_is_converted_to_unicode():
    s = vaporcalc.state(task=4, p_abs=10.0, t=300.0)
    assert s.phase_text == "\u00dcberh. Dampf" and s.phase_no == 3


@pytest.mark.parametrize("kwargs, de, en", [
    (dict(p_gauge=221.0, x=1.0), "01ERROR > Max. Druck [ 221.2 bar abs]", "02ERROR > Max. pressure [ 221.2 bar abs]"),
    (dict(t=1.0, x=-0.5), "01ERROR > Feuchtegrad 0 \u2264 x \u2264 1 !", "02ERROR > Dryness fraction 0 \u2264 x \u2264 1 !"),
])
def test_error_carries_both_messages(kwargs, de, en):
    with pytest.raises(vaporcalc.VaporcalcError) as e:
        vaporcalc.state(**kwargs)
    assert e.value.message_de == de and e.value.message_en == en
    assert str(e.value) == en


@pytest.mark.parametrize("kwargs", [dict(t=100.0), dict(t=100.0, p_abs=1.0), dict(mode=4, t=100.0), dict(task=0, p_abs=1.0)])
def test_arguments_that_name_no_mode_are_refused(kwargs):
    with pytest.raises(ValueError):
        vaporcalc.state(**kwargs)


def test_heat_capacity_after_if97():
    # IAPWS-IF97 verification value, region 2: 0.0035 MPa, 700 K.
    c = vaporcalc.heat_capacity(p=0.035, t=426.85)
    assert c.cp == pytest.approx(2.08141274, rel=1e-8)
    assert vaporcalc.heat_capacity(p=1001.0, t=100.0).cp is None


def test_a_relief_coefficient_of_0_is_none():
    # 499 bar gauge lies beyond the pressure-medium diagram.
    s = vaporcalc.state(p_gauge=499.0, t=600.0)
    assert s.pmc is None and s.psi > 0 and s.pmc_psi > 0
    s = vaporcalc.state(p_gauge=499.0, h=3400.0)
    assert (s.pmc, s.psi, s.pmc_psi) == (None, None, None) and s.kappa > 0

"""The Python binding of VAPORCALC over the built library."""

import ctypes
import math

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
    # What the task neither reads nor computes is no result: no temperature 0 or dryness fraction 0.
    assert s.t is None and s.x is None
    s = vaporcalc.state(task=1, t=300.0)
    assert s.p_sat == vaporcalc.state(t=300.0, x=1.0).p_sat and (s.p_abs, s.x) == (None, None)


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


@pytest.mark.parametrize("kwargs", [dict(t=100.0), dict(t=100.0, p_abs=2.0, p_gauge=1.0), dict(mode=4, t=100.0),
                                    dict(task=0, p_abs=1.0)])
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


@pytest.mark.parametrize("gauge", [dict(p_gauge=10.0, t=250.0), dict(p_gauge=9.0, h=2500.0), dict(p_gauge=0.5, x=1.0),
                                   dict(p_gauge=9.0, t=179.88, x=0.5, mode=3)])
def test_absolute_pressure_is_the_gauge_pressure_plus_1_bar(gauge):
    absolute = dict(gauge, p_abs=gauge["p_gauge"] + 1.0)
    del absolute["p_gauge"]
    assert vaporcalc.state(**absolute) == vaporcalc.state(**gauge)
    assert vaporcalc.states(**absolute).element(0) == vaporcalc.state(**gauge)


def test_direct_tasks_keep_their_absolute_pressure():
    assert vaporcalc.state(task=2, p_abs=10.0).t_sat == vaporcalc.state(p_abs=10.0, x=1.0).t_sat


def test_relief_area_by_hand_and_in_si_units():
    # 10 bar abs, 300 degC: PMC = 2.12 (a grid point of the diagram), A0 = 2.12 * 10000 / (0.8 * 10) = 2650 mm2.
    r = vaporcalc.relief(p_gauge=9.0, t=300.0, q_m=10000.0, alpha_w=0.8)
    assert r.p_back == 1.0 and r.state == vaporcalc.state(p_gauge=9.0, t=300.0)
    assert r.area_pmc == pytest.approx(2650.0, rel=1e-6) and r.diameter_pmc == pytest.approx(58.0869, rel=1e-5)
    s = r.state
    area = (10000.0 / 3600) / (s.psi * 0.8 * math.sqrt(2 * s.p_abs * 1e5 / s.v)) * 1e6
    assert r.area_pmc_psi == pytest.approx(area, rel=1e-4)


@pytest.mark.parametrize("kwargs, why", [
    (dict(p_abs=0.9, x=1.0), "no flow: p0 = 0.9 bar abs is not above the back pressure of 1 bar abs"),
    (dict(p_gauge=9.0, t=100.0), "the library computes no relief coefficients for water (PHASE_NO 4)"),
    (dict(p_gauge=499.0, h=3400.0), "the library gives no outflow function for this state"),
])
def test_relief_refuses_a_state_without_flow(kwargs, why):
    with pytest.raises(vaporcalc.ReliefRefused) as e:
        vaporcalc.relief(q_m=1000.0, alpha_w=0.7, **kwargs)
    assert e.value.reason.startswith(why) and e.value.state == vaporcalc.state(**kwargs)


@pytest.mark.parametrize("kwargs, why", [
    (dict(p_gauge=9.0, h=2700.0, q_m=0.0, alpha_w=0.7), "--q-m, the mass flow in kg/h, must be greater than 0"),
    (dict(p_gauge=9.0, h=2700.0, q_m=100.0, alpha_w=1.2), "--alpha-w, the discharge coefficient, must lie in"),
    (dict(p_gauge=9.0, h=2700.0, q_m=100.0, alpha_w=0.0), "--alpha-w, the discharge coefficient, must lie in"),
    (dict(p_gauge=9.0, h=2700.0, q_m=100.0, alpha_w=0.7, mode=5), "modes 4 and 5 compute no relief coefficients"),
    (dict(t=300.0, v=0.2, q_m=100.0, alpha_w=0.7), "modes 4 and 5 compute no relief coefficients"),
    (dict(task=4, p_abs=10.0, t=300.0, q_m=100.0, alpha_w=0.7), "direct mode computes no relief coefficients"),
])
def test_relief_input_errors_say_what_the_tool_says(kwargs, why):
    with pytest.raises(ValueError) as e:
        vaporcalc.relief(**kwargs)
    assert str(e.value).startswith(why)


@pytest.mark.parametrize("kwargs", [dict(p_gauge=9.0, t=179.88), dict(p_gauge=9.0, t=179.88, x=0.25),
                                    dict(t=150.0, x=0.3), dict(p_gauge=9.0, x=0.3), dict(t=300.0, v=0.2),
                                    dict(p_gauge=9.0, h=2500.0), dict(p_abs=10.0, h=2500.0), dict(t=120.0, x=1.0),
                                    dict(p_gauge=9.0, h=2500.0, mode=99), dict(p_gauge=9.0, t=300.0, mode=3)])
def test_the_scalar_call_fills_the_record_as_the_array_call_does(kwargs):
    # state() fills its record without the shared table of the array call.
    assert vaporcalc.state(**kwargs) == vaporcalc.states(**kwargs).element(0)


def test_mode_3_in_the_saturation_band_takes_saturated_vapour_by_default():
    s = vaporcalc.state(p_gauge=9.0, t=179.88)
    assert s.x == 1.0 and s.h == s.h_vap and s.wet_text == "JA"

// The parts of the sub-region 1 equations that depend on the reduced
// temperature alone (Y, Y', the pressure-free part of Z's radicand and the
// leading factors of the terms), kept per temperature for the entry-point
// call (call_memo.hpp) from the second evaluation at that temperature on,
// the parts of each equation when it first needs them.
// The equations read them through the same member functions as the parts
// formed on the spot (subregion1.cpp).
#pragma once

namespace vaporcalc::ifc67 {

struct U1Temperature {
  bool formed;  // false: theta met once, nothing formed yet
  bool volume_ready;
  bool entropy_ready;
  bool enthalpy_ready;
  double y_;
  double dy_;
  double z_root_;
  double a8_th11_;
  double c13_;
  double c14_;
  double c15_;
  double c16_;
  double c20_;
  double c21_;
  double c22_;
  double s_lead_;
  double s_y_;
  double s_beta_;
  double s_poly_;
  double s_20_;
  double s_22_;
  double e_lead_;
  double e_y12_;
  double e_dy_;
  double e_a4_;
  double e_ydy_;
  double e_beta_;
  double e_poly_;
  double e_20_;
  double e_22_;

  double y() const { return y_; }
  double dy() const { return dy_; }
  double z_root() const { return z_root_; }
  double a8_th11() const { return a8_th11_; }
  double c13() const { return c13_; }
  double c14() const { return c14_; }
  double c15() const { return c15_; }
  double c16() const { return c16_; }
  double c20() const { return c20_; }
  double c21() const { return c21_; }
  double c22() const { return c22_; }
  double s_lead() const { return s_lead_; }
  double s_y() const { return s_y_; }
  double s_beta() const { return s_beta_; }
  double s_poly() const { return s_poly_; }
  double s_20() const { return s_20_; }
  double s_22() const { return s_22_; }
  double e_lead() const { return e_lead_; }
  double e_y12() const { return e_y12_; }
  double e_dy() const { return e_dy_; }
  double e_a4() const { return e_a4_; }
  double e_ydy() const { return e_ydy_; }
  double e_beta() const { return e_beta_; }
  double e_poly() const { return e_poly_; }
  double e_20() const { return e_20_; }
  double e_22() const { return e_22_; }
};

}  // namespace vaporcalc::ifc67

// IF97 regions given by a Gibbs free energy in (p, T): 1 (compressed
// liquid), 2 (vapour) and 5 (high-temperature vapour, first-edition
// equation up to 10 MPa). Arguments: result, p in MPa, T in K; cp in
// kJ/(kg K), v in m3/kg. No range is tested here.
#pragma once

namespace vaporcalc::if97 {

void SUB_CPPT1N(double& cp, const double& p, const double& T);
void SUB_VPT1N(double& v, const double& p, const double& T);
void SUB_CPPT2N(double& cp, const double& p, const double& T);
void SUB_VPT2N(double& v, const double& p, const double& T);
void SUB_CPPT5N(double& cp, const double& p, const double& T);
void SUB_VPT5N(double& v, const double& p, const double& T);

}  // namespace vaporcalc::if97

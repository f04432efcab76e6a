// The working copy of a STEAM_REC that the main entry point computes on.
#pragma once

#include <cstdint>

#include "ifc67/state_args.hpp"

namespace vaporcalc {

struct SteamWorkingCopy {
  double mode;
  double p_gauge;
  // The state driver's arguments: T, X, P_ABS (as P) and every property.
  StateArgs state;
  // REGION_TEXT: as given until the first state-driver call, then the text
  // of the band of the last one.
  Text80 region_text;
  bool driven;
  double rho_vap;
  double rho_liq;
  double rho;
  Text4 wet_text;
  double kappa;
  float pmc_psi;
  float pmc;
  float psi;
  // Private message fields of the diagram lookup; never copied to the record.
  Text80 bx_msg_de;
  Text80 bx_msg_en;
};

}  // namespace vaporcalc

// The KIND field of the thread lookup and the bolt selection: "SS" a stud,
// "DS" a reduced-shank bolt, blanks a thread without a part. Any other
// value is none of the three.
#pragma once

#include "text_field.hpp"

namespace threadkit {

inline bool kind_is(const alle::Text<2>& kind, char a, char b) {
  return kind[0] == a && kind[1] == b;
}
inline bool is_stud(const alle::Text<2>& kind) { return kind_is(kind, 'S', 'S'); }
inline bool is_waisted(const alle::Text<2>& kind) { return kind_is(kind, 'D', 'S'); }
inline bool is_thread_only(const alle::Text<2>& kind) { return alle::is_blank(kind); }

}  // namespace threadkit

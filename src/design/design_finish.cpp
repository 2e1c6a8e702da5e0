#include "design/design_finish.h"

namespace colstr {

bool design_found(const DesignSearch& s) {
  return s.best.FOUND && s.ASBEST - s.p.ASMAX <= 0;
}

DesignLine design_line(const ColumnProblem& p) {
  DesignLine l;
  l.COVER12 = (p.T - p.CORT) / 2.0f;
  l.COVER34 = (p.B - p.CORB) / 2.0f;
  l.COVERMIN = l.COVER12 - l.COVER34 >= 0 ? l.COVER34 : l.COVER12;
  return l;
}

DesignResult finish_design(const DesignSearch& s) {
  DesignResult d;
  d.counters = s.counters;
  d.DESIGNED = design_found(s);
  if (!d.DESIGNED) return d;  // no design within the limits
  d.chosen = s.best.at;
  d.bars = s.best.bars;
  for (int r = 0; r <= 3; ++r) d.CP[r] = s.best.CP[r];
  for (int i = 0; i < s.best.NAT_AP; ++i) d.AT_AP[i] = s.best.AT_AP[i];
  d.NAT_AP = s.best.NAT_AP;
  d.line = design_line(s.p);
  return d;
}

DesignResult design(const ColumnProblem& p, const LoadTable& loads,
                    const DesignOptions& options, int64_t& evaluations) {
  DesignSearch s = start_search(p, loads, options, evaluations);
  if (options.lightest_first) search_lightest_first(s);
  else search_every_trial(s);
  return finish_design(s);
}

}  // namespace colstr

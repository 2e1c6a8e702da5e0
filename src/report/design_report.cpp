#include "report/design_report.h"

#include "report/layout.h"

namespace colstr {

void design_report(State& st) {
  const ColumnProblem& p = st.prob;
  if (!(p.ASBEST - p.ASMAX <= 0)) {
    LAYWRITE(st.rep, "(/,/,' COLUMN CAN NOT BE REINFORCED WITHIN THE GIVEN LIMITS')");
    return;
  }
}

}  // namespace colstr

#include "report/design_report.h"

#include "report/investigation_report.h"
#include "format/layout.h"

namespace colstr {

void design_report(State& st) {
  const ColumnProblem& p = st.prob;
  if (!st.results.DESIGNED) {
    LAYWRITE(st.rep, "(/,/,' COLUMN CAN NOT BE REINFORCED WITHIN THE GIVEN LIMITS')");
    return;
  }
  // The percentage is raised by 0.005 so that its two printed decimals
  // round upward.
  const float AST = st.bars.AST;
  const float PCTST = AST * 100.0f / p.AG + 0.005f;
  const float COVER12 = (p.T - p.CORT) / 2.0f;  // rows 1 and 2, along y
  const float COVER34 = (p.B - p.CORB) / 2.0f;  // rows 3 and 4, along x
  const float COVERMIN = COVER12 - COVER34 >= 0 ? COVER34 : COVER12;
  LAYWRITE(st.rep,
           "(/,' USE-' I3 ' NO.' I2 ' BARS.  AST =' F6.2 ' SQ.IN. =' F6.2 "
           "' PCT.   COVER =' F6.3 ' IN.')",
           {p.NBAR, p.NSZ, AST, PCTST, COVERMIN});
  if (p.KTYPE != 1 && p.KTYPE != 2) {
    LAYWRITE(st.rep,
             "(/,' ' 13X 'ROW 1  ROW 2  ROW 3  ROW 4',/,/,"
             "' NO. OF BARS' 4(I5 2X),/,' COVER' 6X 4(F7.3))",
             {st.NB12, st.NB12, st.NB34, st.NB34, COVER12, COVER12, COVER34,
              COVER34});
  }
  standard_load_table(st);
}

}  // namespace colstr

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
  const ProblemResults& res = st.results;
  const float AST = st.bars.AST;
  LAYWRITE(st.rep,
           "(/,' USE-' I3 ' NO.' I2 ' BARS.  AST =' F6.2 ' SQ.IN. =' F6.2 "
           "' PCT.   COVER =' F6.3 ' IN.')",
           {p.NBAR, p.NSZ, AST, res.PCTST, res.COVERMIN});
  if (p.KTYPE != ROUND && p.KTYPE != SPIRAL) {
    LAYWRITE(st.rep,
             "(/,' ' 13X 'ROW 1  ROW 2  ROW 3  ROW 4',/,/,"
             "' NO. OF BARS' 4(I5 2X),/,' COVER' 6X 4(F7.3))",
             {st.NB12, st.NB12, st.NB34, st.NB34, res.COVER12, res.COVER12, res.COVER34,
              res.COVER34});
  }
  standard_load_table(st);
}

}  // namespace colstr

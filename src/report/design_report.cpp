#include "report/design_report.h"

#include "report/investigation_report.h"
#include "format/layout.h"
#include "section/bars.h"

namespace colstr {

void design_report(State& st) {
  const ColumnProblem& p = st.prob;
  if (!st.design.DESIGNED) {
    LAYWRITE(st.rep, "(/,/,' COLUMN CAN NOT BE REINFORCED WITHIN THE GIVEN LIMITS')");
    return;
  }
  const DesignLine& res = st.design.line;
  const float AST = st.bars.AST;
  LAYWRITE(st.rep,
           "(/,' USE-' I3 ' NO.' I2 ' BARS.  AST =' F6.2 ' SQ.IN. =' F6.2 "
           "' PCT.   COVER =' F6.3 ' IN.')",
           {p.NBAR, p.NSZ, AST, steel_percentage(AST, p.AG), res.COVERMIN});
  if (p.KTYPE != ROUND && p.KTYPE != SPIRAL) {
    LAYWRITE(st.rep,
             "(/,' ' 13X 'ROW 1  ROW 2  ROW 3  ROW 4',/,/,"
             "' NO. OF BARS' 4(I5 2X),/,' COVER' 6X 4(F7.3))",
             {st.design.chosen.NB12, st.design.chosen.NB12, st.design.chosen.NB34,
              st.design.chosen.NB34, res.COVER12, res.COVER12, res.COVER34,
              res.COVER34});
  }
  standard_load_table(st);
}

}  // namespace colstr

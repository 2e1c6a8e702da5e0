// colstr: strength of reinforced-concrete columns.
#include <cstdio>

#include "driver/run.h"

int main(int argc, char** argv) {
  static colstr::State st;  // the records of the run, created once
  st.con = colstr::Console{stdin, stdout, stderr};
  return colstr::colstr_main(st, argc, argv);
}

// colstr: strength of reinforced-concrete columns.
#include <cstdio>

#include "cli/shell.h"

int main(int argc, char** argv) {
  return colstr::cli::colstr_main(colstr::Console{stdin, stdout, stderr}, argc, argv);
}

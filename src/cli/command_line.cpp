#include "cli/command_line.h"

#include <cstring>

#include "design_code.h"

namespace colstr::cli {

namespace {

const char* const USAGE =
    "Usage: colstr [OPTIONS] [DECK REPORT]\n"
    "       colstr --check [--quiet] DECK\n"
    "\n"
    "Strength of reinforced-concrete columns: reads a deck of 80-column card\n"
    "images and writes the report.  Without DECK and REPORT the program asks\n"
    "for the two file names at the console.\n"
    "\n"
    "Options:\n"
    "  --overwrite     replace an existing REPORT without asking\n"
    "  --diagram FILE  also write the interaction curves of every solved\n"
    "                  problem to FILE (CSV)\n"
    "  --plot DIR      also draw the interaction diagrams of every solved\n"
    "                  problem, with its loads, as SVG files in DIR\n"
    "  --results FILE  also write the verdict on every load case of every\n"
    "                  solved problem to FILE (CSV: STATUS OK, NG, ...)\n"
    "  --strict        exit status 5 when a load case is below its strength\n"
    "                  (NG, OVER_PMAX) or not converged, a design is not\n"
    "                  found, a problem is refused, or a warning is told\n"
    "  --code NAME     compute by a design code instead of the program's own\n"
    "                  rules: aci318-19 (reduction factor by net tensile\n"
    "                  strain, capped axial strength, rectangular stress block)\n"
    "  --check DECK    read the deck without solving it and list every card\n"
    "                  and field with its value, unit and meaning, and what is\n"
    "                  wrong; exit status 0 clean, 3 warnings only, 4 errors\n"
    "  --quiet         with --check: print only the diagnostics and the count\n"
    "  --help          show this help and end\n"
    "  --version       show the version and end\n";

// An option that takes a value: its name, what the value is, where it goes.
struct ValueOption {
  const char* name;
  const char* what;
  std::string Invocation::*value;
};

const ValueOption VALUE_OPTIONS[] = {
    {"--diagram", "file name", &Invocation::curves},
    {"--plot", "folder name", &Invocation::plot_dir},
    {"--results", "file name", &Invocation::results},
    {"--code", "design code", &Invocation::code_name},
};

// The value of an option given as "--name VALUE" or "--name=VALUE", or null.
const char* value_of(const char* name, char** argv, int argc, int& i) {
  const char* arg = argv[i];
  const size_t n = std::strlen(name);
  if (arg[n] == '=') return arg + n + 1;
  if (i + 1 < argc) return argv[++i];
  return nullptr;
}

bool is_option(const char* arg, const char* name) {
  const size_t n = std::strlen(name);
  return std::strncmp(arg, name, n) == 0 && (arg[n] == '\0' || arg[n] == '=');
}

}  // namespace

Parsed parse_command_line(int argc, char** argv, Invocation& inv, std::FILE* out,
                          std::FILE* err) {
  std::string* names[2] = {&inv.deck, &inv.report};
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!options_done && a[0] == '-' && a[1] == '-') {
      if (std::strcmp(a, "--") == 0) {
        options_done = true;
      } else if (std::strcmp(a, "--help") == 0) {
        std::fputs(USAGE, out);
        return Parsed::FINISHED;
      } else if (std::strcmp(a, "--version") == 0) {
        std::fprintf(out, "colstr %s\n", COLSTR_VERSION);
        return Parsed::FINISHED;
      } else if (std::strcmp(a, "--overwrite") == 0) {
        inv.overwrite = true;
      } else if (std::strcmp(a, "--check") == 0) {
        inv.check = true;
      } else if (std::strcmp(a, "--strict") == 0) {
        inv.strict = true;
      } else if (std::strcmp(a, "--quiet") == 0) {
        inv.quiet = true;
      } else {
        const ValueOption* opt = nullptr;
        for (const ValueOption& o : VALUE_OPTIONS)
          if (is_option(a, o.name)) opt = &o;
        if (!opt) {
          std::fprintf(err, "colstr: unknown option '%s'\n%s", a, USAGE);
          return Parsed::BAD;
        }
        const char* v = value_of(opt->name, argv, argc, i);
        if (!v || !*v) {
          std::fprintf(err, "colstr: %s needs a %s\n%s", opt->name, opt->what, USAGE);
          return Parsed::BAD;
        }
        inv.*(opt->value) = v;
      }
      continue;
    }
    if (inv.nnames == 2) {
      std::fprintf(err, "colstr: too many file names\n%s", USAGE);
      return Parsed::BAD;
    }
    *names[inv.nnames++] = a;
  }
  if (!inv.code_name.empty()) {
    inv.code = find_design_code(inv.code_name.c_str());
    if (inv.code <= 0) {
      std::fprintf(err, "colstr: unknown design code '%s': the codes are", inv.code_name.c_str());
      for (int32_t i = 1; i < DESIGN_CODE_COUNT; ++i) std::fprintf(err, " %s", DESIGN_CODES[i].name);
      std::fprintf(err, "\n%s", USAGE);
      return Parsed::BAD;
    }
  }
  if (inv.quiet && !inv.check) {
    std::fprintf(err, "colstr: --quiet goes with --check\n%s", USAGE);
    return Parsed::BAD;
  }
  if (inv.check) {
    if (inv.nnames != 1) {
      std::fprintf(err, "colstr: --check takes one deck and no report file\n%s", USAGE);
      return Parsed::BAD;
    }
    return Parsed::RUN;
  }
  if (inv.nnames == 1) {
    std::fprintf(err, "colstr: give both the deck and the report file\n%s", USAGE);
    return Parsed::BAD;
  }
  return Parsed::RUN;
}

}  // namespace colstr::cli

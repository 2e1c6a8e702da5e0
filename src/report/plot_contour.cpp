// The Mx-My load-contour drawing of one load case.
#include "report/plot.h"

#include "format/appendf.h"
#include "report/plot_page.h"

namespace colstr {

using namespace plot;

namespace {

// ---------------------------------------------------------------------------
// The load-contour drawing.

constexpr int CONTOUR_POINTS = 91;

struct Contour {
  bool ok = false;
  bool straight = false;  // BETA outside (0, 1): the straight-line contour
  float P = 0, MX0 = 0, MY0 = 0, BETA = 0, BETAEXP = 0;
  float x[CONTOUR_POINTS] = {}, y[CONTOUR_POINTS] = {};
};

// Fills the contour's points from MX0, MY0 and BETAEXP:
// (Mx/MX0)^a + (My/MY0)^a = 1, one point every degree of the moment's direction.
void trace(Contour& c) {
  c.ok = finite(c.MX0) && finite(c.MY0) && c.MX0 > 0 && c.MY0 > 0;
  if (!c.ok) return;
  if (!(c.BETAEXP > 0) || !finite(c.BETAEXP)) {
    c.straight = true;
    c.BETAEXP = 1.0f;
  }
  const double a = c.BETAEXP;
  for (int k = 0; k < CONTOUR_POINTS; ++k) {
    const double t = (3.14159265358979 / 2) * k / (CONTOUR_POINTS - 1);
    const double cx = k == CONTOUR_POINTS - 1 ? 0 : std::cos(t), sy = std::sin(t);
    const double s = std::pow(cx / c.MX0, a) + std::pow(sy / c.MY0, a);
    const double rad = std::pow(s, -1.0 / a);
    c.x[k] = float(rad * cx);
    c.y[k] = float(rad * sy);
  }
}

// The contour the biaxial analysis found at an axial load.
void contour_of(const LoadContour& lc, Contour& c) {
  c = Contour{};
  c.P = lc.P;
  if (!lc.FOUND) return;
  c.MX0 = lc.MX0;
  c.MY0 = lc.MY0;
  c.BETA = lc.BETA;
  c.BETAEXP = lc.BETAEXP;
  trace(c);
}

void contour_table(std::string& f, const Contour& c, float x, float& y, const char* what) {
  char a[32], b[32], buf[96];
  num(a, sizeof a, c.P, 0);
  std::snprintf(buf, sizeof buf, "%s P = %s k", what, a);
  text(f, x, y, SMALL, "start", buf, true);
  y += ROW;
  if (!c.ok) {
    text(f, x + 8, y, SMALL, "start", "no moment strength");
    y += ROW;
    return;
  }
  num(a, sizeof a, c.MX0, 1);
  num(b, sizeof b, c.MY0, 1);
  std::snprintf(buf, sizeof buf, "MX0 = %s, MY0 = %s k-ft", a, b);
  text(f, x + 8, y, SMALL, "start", buf);
  y += ROW;
  if (c.straight) {
    num(a, sizeof a, c.BETA, 3);
    std::snprintf(buf, sizeof buf, "BETA = %s: straight line", a);
  } else {
    num(a, sizeof a, c.BETA, 3);
    num(b, sizeof b, c.BETAEXP, 3);
    std::snprintf(buf, sizeof buf, "BETA = %s, BETAEXP = %s", a, b);
  }
  text(f, x + 8, y, SMALL, "start", buf);
  y += ROW;
}

}  // namespace

void plot_contour(const State& st, std::string& f, int i) {
  const Analysis a = analysis_of(st);
  const LoadCase& L = st.loads.L[i];
  Notes notes;

  // The contours and points of the case.
  Contour c1, c2;  // at the load's axial load; at the strength's
  bool two = false;
  float lx = NAN, ly = NAN;   // applied moments
  float sx = NAN, sy = NAN;   // strength on the load line
  float zx = NAN, zy = NAN;   // diagonal analysis
  const bool skipped = a.kind == Kind::GIVEN_P && L.AP - st.bars.PMAX >= 0;
  const bool no_moment = a.kind == Kind::LINE && !(L.AMX > 0 || L.AMY > 0);
  if (a.kind == Kind::GIVEN_P) {
    c1.P = L.AP;
    if (!skipped) {
      c1.MX0 = L.AMX;
      c1.MY0 = L.AMY;
      c1.BETA = L.RATIO;
      c1.BETAEXP = L.BETAEXP;
      trace(c1);
      zx = L.UP;
      zy = L.UMX;
    }
  } else {
    contour_of(st.results.AT_AP[i], c1);
    lx = L.AMX;
    ly = L.AMY;
    sx = L.UMX;
    sy = L.UMY;
    const float tol = 0.002f * std::fmax(std::fabs(st.bars.PMAX), 1.0f);
    if (no_moment) {
      // Pure compression: the strength has no moment to draw here.
      sx = sy = NAN;
    } else if (finite(L.UP) && std::fabs(L.UP - L.AP) > tol) {
      contour_of(st.results.AT_UP[i], c2);
      two = true;
    }
  }

  // What is drawn: finite and not far outside the contours.
  Range mr;
  const Contour* both[2] = {&c1, &c2};
  for (const Contour* c : both)
    if (c->ok) {
      mr.add(c->MX0);
      mr.add(c->MY0);
    }
  const double span = mr.empty() ? 1.0 : mr.hi;
  auto drawable = [&](float x, float y) {
    return finite(x) && finite(y) && x >= -0.5 * span && y >= -0.5 * span && x <= 3 * span &&
           y <= 3 * span;
  };
  const bool load_ok = a.kind == Kind::LINE && drawable(lx, ly);
  const bool strength_ok = a.kind == Kind::LINE && !no_moment && drawable(sx, sy);
  const bool z_ok = a.kind == Kind::GIVEN_P && drawable(zx, zy);
  Range all = mr;
  all.add(0);
  if (load_ok) { all.add(lx); all.add(ly); }
  if (strength_ok) { all.add(sx); all.add(sy); }
  if (z_ok) { all.add(zx); all.add(zy); }
  if (all.hi <= 0) all.add(1);

  char v[32], buf[NOTELEN];
  if (skipped) {
    num(v, sizeof v, L.AP, 0);
    std::snprintf(buf, sizeof buf,
                  "The axial load %s k is at or above PMAX: the section has no moment strength there", v);
    notes.add(buf);
  } else if (!c1.ok) {
    notes.add(a.kind == Kind::LINE && L.AP - st.bars.PMAX >= 0
                  ? "The axial load is at or above PMAX: no load contour at it"
                  : "No moment strength about x or y at this axial load (or not a finite number): no load contour");
  }
  if (two && !c2.ok) notes.add("No load contour at the strength's axial load");
  if (c1.straight || (two && c2.straight))
    notes.add(a.kind == Kind::LINE && (st.loads.NOTES[i] & NOTE_CONTOUR)
                  ? "BETA outside 0 to 1: the straight-line contour (BETA = 0.5) is drawn, as the strength uses it"
                  : "BETA outside 0 to 1: BETAEXP has no meaning; the straight-line contour (BETA = 0.5) is drawn");
  if (a.kind == Kind::LINE && !load_ok)
    notes.add(finite(lx) && finite(ly) ? "The load lies far outside the contours and is left out (see the report)"
                                       : "The load is not a finite number and is left out");
  if (no_moment)
    notes.add("The load has no moment: its strength is pure compression, UP = PMAX, with no moment to draw");
  if (a.kind == Kind::LINE && !strength_ok && !no_moment)
    notes.add(finite(sx) && finite(sy)
                  ? "The strength lies far outside the contours and is left out (see the report)"
                  : "The strength is not a finite number and is left out");
  if (st.loads.NOTES[i] & NOTE_CAPPED)
    notes.add("A search did not converge (NOT CONVERGED in the report); the point is the last state tried");
  if (a.kind == Kind::LINE && !no_moment)
    notes.add("The strength lies on the line from the origin through the load (P, Mx, My): "
              "its moments are the load's times UP/AP");

  Legend lg;
  if (c1.ok)
    lg.add(c1.straight ? Sample::STRAIGHT : Sample::CURVE,
           a.kind == Kind::LINE ? "Contour at the load's AP" : "Load contour at the axial load");
  if (two && c2.ok)
    lg.add(c2.straight ? Sample::STRAIGHT : Sample::CURVE_UP, "Contour at the strength's UP");
  if (load_ok) lg.add(Sample::LOAD, "Load (AMX, AMY)");
  if ((load_ok || strength_ok) && !no_moment) lg.add(Sample::LOAD_LINE, "Direction of the load");
  if (strength_ok) lg.add(Sample::STRENGTH, "Strength (UMX, UMY)");
  if (z_ok) lg.add(Sample::DIAGONAL, "Diagonal analysis (DXM, DYM)");

  char heading[NOTELEN];
  num(v, sizeof v, L.AP, 0);
  std::snprintf(heading, sizeof heading,
                "Problem %d in the deck, load case %d: load contour at P = %s k (Mx\xE2\x80\x93My)",
                st.problem_number, i, v);
  Header head;
  make_header(st, heading, head);
  Frame fr;
  fr.left = 86;
  fr.right = 486;
  fr.top = head.height();
  fr.bottom = fr.top + 400;
  // Equal scales, so that directions read true.
  fr.sx = nice_scale(0, all.hi * 1.06, 8);
  fr.sy = fr.sx;
  const float panel_x = 520;
  const PageBottom page = open_page(f, st, heading, head, fr, lg, notes);
  const float legend_y = page.legend_y, notes_y = page.notes_y;
  write_axes(f, fr, "Moment about x, Mx (kip-ft)", "Moment about y, My (kip-ft)");

  LabelPlacer placer(Box{fr.left + 3, fr.top + 3, fr.right - 3, fr.bottom - 3});
  float px[2][CONTOUR_POINTS], py[2][CONTOUR_POINTS];
  const Contour* cs[2] = {&c1, &c2};
  for (int c = 0; c < 2; ++c) {
    if (!cs[c]->ok) continue;
    for (int k = 0; k < CONTOUR_POINTS; ++k) {
      px[c][k] = fr.X(cs[c]->x[k]);
      py[c][k] = fr.Y(cs[c]->y[k]);
      if (k > 0) placer.add_segment(px[c][k - 1], py[c][k - 1], px[c][k], py[c][k]);
    }
  }
  const float ox = fr.X(0), oy = fr.Y(0);
  float ex = NAN, ey = NAN;  // end of the load line
  if ((load_ok || strength_ok) && !no_moment) {
    bool use_load = load_ok && (!strength_ok || std::hypot(lx, ly) > std::hypot(sx, sy));
    ex = fr.X(use_load ? lx : sx);
    ey = fr.Y(use_load ? ly : sy);
    placer.add_segment(ox, oy, ex, ey);
  }
  if (load_ok) placer.add_box(marker_box(fr.X(lx), fr.Y(ly)));
  if (strength_ok) placer.add_box(marker_box(fr.X(sx), fr.Y(sy)));
  if (z_ok) placer.add_box(marker_box(fr.X(zx), fr.Y(zy)));

  Label labels[6];
  int nlabel = 0;
  char t1[96], a1[32], a2[32];
  // The load and the strength lie on one ray from the origin: the load's
  // label goes to the one side of the ray, the strength's to the other, so
  // that each stands by its own point and neither covers the line.
  Side load_side = Side::DOWN_RIGHT, strength_side = Side::UP_LEFT;
  {
    const float dx = (load_ok ? fr.X(lx) : fr.X(sx)) - fr.X(0);
    const float dy = (load_ok ? fr.Y(ly) : fr.Y(sy)) - fr.Y(0);
    if (finite(dx) && finite(dy) && (dx != 0 || dy != 0)) {
      load_side = side_toward(-dy, dx);     // turned clockwise on the page
      strength_side = side_toward(dy, -dx);  // turned the other way
    }
  }
  // Two contours that nearly meet where the labels go are told apart by the
  // legend and the table alone: a label would not show which line it names.
  bool close = false;
  if (c1.ok && c2.ok)
    for (int k : {30, 60})
      if (std::hypot(px[0][k] - px[1][k], py[0][k] - py[1][k]) < 6) close = true;
  // Short names by the points: their values are in the table beside.
  if (load_ok) {
    std::snprintf(t1, sizeof t1, "Load %d", i);
    set_label(labels[nlabel], TEXT, true, t1);
    place_label(placer, labels[nlabel++], fr.X(lx), fr.Y(ly), MARK_HALF + 3, load_side);
  }
  if (strength_ok) {
    set_label(labels[nlabel], TEXT, false, "Strength");
    place_label(placer, labels[nlabel++], fr.X(sx), fr.Y(sy), MARK_HALF + 3, strength_side);
  }
  if (z_ok) {
    set_label(labels[nlabel], TEXT, false, "Diagonal analysis");
    place_label(placer, labels[nlabel++], fr.X(zx), fr.Y(zy), MARK_HALF + 3);
  }

  // Each contour's value beside it: outside the outer contour, inside the
  // inner one, so that no label stands between the two lines.  The
  // directions are tried from 60 degrees (30 for the second contour) on.
  for (int c = 0; c < 2 && !close; ++c) {
    if (!cs[c]->ok) continue;
    num(a1, sizeof a1, cs[c]->P, 0);
    std::snprintf(t1, sizeof t1, "P = %s k", a1);
    Label& l = labels[nlabel++];
    set_label(l, TEXT, false, t1);
    const Contour* other = cs[1 - c];
    const bool outer = !other->ok || cs[c]->MX0 + cs[c]->MY0 >= other->MX0 + other->MY0;
    const float w = text_width(t1, TEXT) + 2, h = TEXT * 1.1f;
    static const int FROM60[] = {60, 50, 70, 40, 75, 30, 80, 20, 85, 15, 10};
    static const int FROM30[] = {30, 40, 20, 50, 15, 60, 10, 70, 75, 80, 85};
    const int* order = c == 0 ? FROM60 : FROM30;
    bool placed = false;
    Box first{};
    for (int t = 0; t < 11 && !placed; ++t) {
      const int k = order[t];
      const float th = float(k) * 3.14159265f / 180.0f;
      // A step of 10 units along the ray, out of or into the contour.
      const float gx = px[c][k] + (outer ? 10.0f : -10.0f) * std::cos(th);
      const float gy = py[c][k] - (outer ? 10.0f : -10.0f) * std::sin(th);
      const Box b = outer ? Box{gx, gy - h, gx + w, gy} : Box{gx - w, gy, gx, gy + h};
      if (t == 0) first = b;
      if (b.x0 < fr.left + 3 || b.x1 > fr.right - 3 || b.y0 < fr.top + 3 || b.y1 > fr.bottom - 3)
        continue;
      if (placer.crowding(b) > 0) continue;
      l.box = b;
      placed = true;
    }
    if (!placed) l.box = first;
    placer.add_box(l.box);
  }

  f += "<g clip-path=\"url(#plotarea)\">\n";
  for (int c = 0; c < 2; ++c) {
    if (!cs[c]->ok) continue;
    const char* style = cs[c]->straight ? STYLE_STRAIGHT : c == 0 ? STYLE_CURVE : STYLE_CURVE_UP;
    polyline(f, px[c], py[c], CONTOUR_POINTS, style, c == 0 ? "contour at-load" : "contour at-strength");
  }
  if (finite(ex)) line(f, ox, oy, ex, ey, STYLE_LOAD_LINE, "loadline");
  f += "</g>\n";
  if (z_ok) marker(f, Mark::DIAGONAL, fr.X(zx), fr.Y(zy), "diagonal");
  if (strength_ok) marker(f, Mark::STRENGTH, fr.X(sx), fr.Y(sy), "strength");
  if (load_ok) marker(f, Mark::LOAD, fr.X(lx), fr.Y(ly), "load");
  for (int k = 0; k < nlabel; ++k) write_label(f, labels[k]);

  // Side panel: the numbers of the case, then the legend.
  float y = fr.top + 8;
  char a3[32];
  if (a.kind == Kind::LINE) {
    text(f, panel_x, y, SMALL, "start", "Load", true);
    y += ROW;
    num(a1, sizeof a1, L.AP, 0);
    num(a2, sizeof a2, L.AMX, 1);
    num(a3, sizeof a3, L.AMY, 1);
    std::snprintf(buf, sizeof buf, "AP = %s k", a1);
    text(f, panel_x + 8, y, SMALL, "start", buf);
    y += ROW;
    std::snprintf(buf, sizeof buf, "AMX = %s, AMY = %s k-ft", a2, a3);
    text(f, panel_x + 8, y, SMALL, "start", buf);
    y += ROW + 6;
    contour_table(f, c1, panel_x, y, "Load contour at");
    y += 6;
    text(f, panel_x, y, SMALL, "start", "Strength on the load line", true);
    y += ROW;
    num(a1, sizeof a1, L.UP, 0);
    num(a2, sizeof a2, L.RATIO, 3);
    std::snprintf(buf, sizeof buf, "UP = %s k, UP/AP = %s", a1, a2);
    text(f, panel_x + 8, y, SMALL, "start", buf);
    y += ROW;
    num(a1, sizeof a1, L.UMX, 1);
    num(a2, sizeof a2, L.UMY, 1);
    std::snprintf(buf, sizeof buf, "UMX = %s, UMY = %s k-ft", a1, a2);
    text(f, panel_x + 8, y, SMALL, "start", buf);
    y += ROW + 6;
    if (two) {
      contour_table(f, c2, panel_x, y, "Load contour at");
      y += 6;
    }
  } else {
    if (skipped) {
      num(a1, sizeof a1, L.AP, 0);
      std::snprintf(buf, sizeof buf, "Axial load P = %s k", a1);
      text(f, panel_x, y, SMALL, "start", buf, true);
      y += ROW;
      text(f, panel_x + 8, y, SMALL, "start", "at or above PMAX");
      y += ROW + 6;
    } else {
      contour_table(f, c1, panel_x, y, "Given axial load");
      y += 6;
      text(f, panel_x, y, SMALL, "start", "Diagonal analysis", true);
      y += ROW;
      num(a1, sizeof a1, L.UP, 1);
      num(a2, sizeof a2, L.UMX, 1);
      num(a3, sizeof a3, L.UMY, 1);
      std::snprintf(buf, sizeof buf, "DXM = %s, DYM = %s", a1, a2);
      text(f, panel_x + 8, y, SMALL, "start", buf);
      y += ROW;
      std::snprintf(buf, sizeof buf, "DRM = %s k-ft", a3);
      text(f, panel_x + 8, y, SMALL, "start", buf);
      y += ROW + 6;
    }
  }
  write_legend(f, lg, legend_y);
  write_notes(f, notes, notes_y);
  f += "</svg>\n";
}

}  // namespace colstr

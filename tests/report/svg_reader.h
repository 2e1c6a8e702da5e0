// Test helpers: a strict reader of the SVG files colstr writes (is it
// well-formed XML in valid UTF-8?) and the geometry the tests check on them.
#pragma once

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace colstr_test {

// One element as parse_xml records it: elements sit in a flat list in start-tag order, with no
// link to their parents, so tests find them by name and class.
struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attrs;
  std::string text;  // the character data directly inside, entities resolved
  // Splits the class attribute on whitespace and compares whole words, so "axis" does not match
  // "axis-label".
  bool has_class(const std::string& c) const {
    auto it = attrs.find("class");
    if (it == attrs.end()) return false;
    std::istringstream in(it->second);
    for (std::string w; in >> w;)
      if (w == c) return true;
    return false;
  }
  // A missing attribute gives NaN. strtod reads only the leading number, so "12.5px" gives 12.5
  // and "abc" gives 0.
  double num(const std::string& a) const {
    auto it = attrs.find(a);
    return it == attrs.end() ? NAN : std::strtod(it->second.c_str(), nullptr);
  }
};

// Whether bytes are valid UTF-8 without control characters other than tab,
// line feed and carriage return (what XML 1.0 allows).
inline bool valid_xml_chars(const std::string& s, std::string* why) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Sequence length from the lead byte: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx
    // is 4. A continuation byte (10xxxxxx) or 0xF8 and above gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, so they are rejected. A
    // sequence that would run past the end is rejected too.
    if (len == 0 || (len >= 2 && c < 0xC2) || i + size_t(len) > s.size()) {
      *why = "invalid UTF-8 at byte " + std::to_string(i);
      return false;
    }
    for (int k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + size_t(k)]) & 0xC0) != 0x80) {
        *why = "invalid UTF-8 at byte " + std::to_string(i);
        return false;
      }
    if (len == 1 && c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
      *why = "control character at byte " + std::to_string(i);
      return false;
    }
    i += size_t(len);
  }
  return true;
}

// Parses a whole document; false, with the reason, when it is not
// well-formed: tags that do not nest, attributes without quotes or twice,
// a bare '&' or '<' in text, more or less than one root element.
inline bool parse_xml(const std::string& doc, std::vector<XmlElement>* out, std::string* why) {
  if (!valid_xml_chars(doc, why)) return false;
  // Holds indexes rather than pointers because push_back on out can reallocate it.
  std::vector<size_t> open;  // indexes into out of the open elements
  size_t i = 0;
  int roots = 0;
  // Captures i by reference, so the message reports the position reached when parsing failed.
  auto fail = [&](const std::string& m) {
    *why = m + " at byte " + std::to_string(i);
    return false;
  };
  auto is_name_char = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '-' ||
           c == '.';
  };
  // A raw '<' fails, and so does an '&' with no ';' after it or an unknown entity name. Numeric
  // references are not decoded: each becomes '?'.
  auto resolve = [&](const std::string& raw, std::string* text) {
    for (size_t k = 0; k < raw.size(); ++k) {
      if (raw[k] == '<') return false;
      if (raw[k] != '&') {
        *text += raw[k];
        continue;
      }
      size_t semi = raw.find(';', k);
      if (semi == std::string::npos) return false;
      std::string ent = raw.substr(k + 1, semi - k - 1);
      if (ent == "amp") *text += '&';
      else if (ent == "lt") *text += '<';
      else if (ent == "gt") *text += '>';
      else if (ent == "quot") *text += '"';
      else if (ent == "apos") *text += '\'';
      else if (ent.size() > 1 && ent[0] == '#') *text += '?';
      else return false;
      k = semi;
    }
    return true;
  };
  // A declaration is recognised only at byte 0. A "<?" anywhere else is read as a start tag and
  // fails as a tag without a name.
  if (doc.compare(0, 5, "<?xml") == 0) {
    i = doc.find("?>");
    if (i == std::string::npos) return fail("unterminated declaration");
    i += 2;
  }
  while (i < doc.size()) {
    if (doc[i] != '<') {
      size_t lt = doc.find('<', i);
      if (lt == std::string::npos) lt = doc.size();
      std::string raw = doc.substr(i, lt - i), text;
      if (!resolve(raw, &text)) return fail("bad character data");
      // Only whitespace may appear between top-level items.
      if (open.empty()) {
        if (text.find_first_not_of(" \t\r\n") != std::string::npos)
          return fail("text outside the root element");
      } else {
        (*out)[open.back()].text += text;
      }
      i = lt;
      continue;
    }
    if (doc.compare(i, 4, "<!--") == 0) {
      size_t end = doc.find("-->", i);
      if (end == std::string::npos) return fail("unterminated comment");
      i = end + 3;
      continue;
    }
    if (doc.compare(i, 2, "</") == 0) {
      size_t gt = doc.find('>', i);
      if (gt == std::string::npos) return fail("unterminated end tag");
      // The name is everything between "</" and ">", so "</g >" does not match an open <g>.
      std::string name = doc.substr(i + 2, gt - i - 2);
      if (open.empty() || (*out)[open.back()].name != name) return fail("end tag </" + name + "> does not match");
      open.pop_back();
      i = gt + 1;
      continue;
    }
    // A start tag.
    ++i;
    size_t n0 = i;
    while (i < doc.size() && is_name_char(doc[i])) ++i;
    if (i == n0) return fail("tag without a name");
    XmlElement e;
    e.name = doc.substr(n0, i - n0);
    bool empty = false;
    for (;;) {
      while (i < doc.size() && std::isspace(static_cast<unsigned char>(doc[i]))) ++i;
      if (i >= doc.size()) return fail("unterminated start tag");
      if (doc[i] == '>') {
        ++i;
        break;
      }
      if (doc.compare(i, 2, "/>") == 0) {
        i += 2;
        empty = true;
        break;
      }
      size_t a0 = i;
      while (i < doc.size() && is_name_char(doc[i])) ++i;
      if (i == a0) return fail("bad attribute name");
      std::string an = doc.substr(a0, i - a0);
      // No whitespace is allowed on either side of '='.
      if (i >= doc.size() || doc[i] != '=') return fail("attribute " + an + " without a value");
      ++i;
      if (i >= doc.size() || (doc[i] != '"' && doc[i] != '\'')) return fail("attribute without quotes");
      char q = doc[i++];
      // The value runs to the next quote of the same kind, so the other kind may appear inside it.
      size_t close = doc.find(q, i);
      if (close == std::string::npos) return fail("unterminated attribute");
      std::string value;
      if (!resolve(doc.substr(i, close - i), &value)) return fail("bad attribute value");
      if (e.attrs.count(an)) return fail("attribute " + an + " twice");
      e.attrs[an] = value;
      i = close + 1;
    }
    // A root is counted only when no element is open, so a second top-level element fails as soon
    // as its start tag is read.
    if (open.empty()) {
      if (++roots > 1) return fail("a second root element");
    }
    // Self-closing elements are recorded as well but never pushed on the open stack, because they
    // have no end tag to match.
    out->push_back(e);
    if (!empty) open.push_back(out->size() - 1);
  }
  if (!open.empty()) {
    *why = "element <" + (*out)[open.back()].name + "> is not closed";
    return false;
  }
  // This catches a document that holds only a declaration, comments or whitespace.
  if (roots != 1) {
    *why = "no root element";
    return false;
  }
  return true;
}

struct Pt {
  double x = 0, y = 0;
};

inline std::vector<Pt> polyline_points(const XmlElement& e) {
  std::vector<Pt> pts;
  // Commas become spaces so "0,0 10,5" and "0 0 10 5" read alike. Reading stops at the first
  // non-number, and an odd trailing coordinate is dropped.
  std::string s = e.attrs.count("points") ? e.attrs.at("points") : "";
  for (char& c : s)
    if (c == ',') c = ' ';
  std::istringstream in(s);
  Pt p;
  while (in >> p.x >> p.y) pts.push_back(p);
  return pts;
}

// The point a marker group is moved to: transform="translate(x y)".
inline Pt translation(const XmlElement& e) {
  // Stays NaN when there is no transform or it does not match the format. For example,
  // "translate(3,4)" sets x to 3 and leaves y NaN.
  Pt p{NAN, NAN};
  auto it = e.attrs.find("transform");
  if (it != e.attrs.end()) std::sscanf(it->second.c_str(), "translate(%lf %lf)", &p.x, &p.y);
  return p;
}

inline double distance_to_segment(Pt p, Pt a, Pt b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  // t is the projection of p onto ab, clamped to [0,1] so the nearest point stays on the segment.
  // A zero-length segment measures to a. For example, with p(15,0), a(0,0) and b(10,0): t=1.5
  // clamps to 1, giving distance 5.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

inline double distance_to_polyline(Pt p, const std::vector<Pt>& line) {
  // With fewer than two points there is no segment, and the result stays INFINITY.
  double d = INFINITY;
  for (size_t k = 0; k + 1 < line.size(); ++k)
    d = std::fmin(d, distance_to_segment(p, line[k], line[k + 1]));
  return d;
}

}  // namespace colstr_test

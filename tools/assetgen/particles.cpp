// Particle descriptions (XML property lists in the common emitter format)
// and the two textures they use: a four-point star and a round glint, both
// white so that the descriptions' colours tint them.
//
// Sections: textures, the description record and its writer, the seven
// effects (each sized for where and at what scale the scenes show it).
#include <algorithm>
#include <cstdio>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "generator.hpp"
#include "shell/resource_names.hpp"
#include "ui_canvas.hpp"
#include "ui_style.hpp"

namespace assetgen {
namespace {

namespace names = gem::resources;
constexpr std::string_view kStarTexture = "Particle_Star.png";
constexpr std::string_view kGlintTexture = "Particle_Glint.png";

// --- Textures ----------------------------------------------------------------

void starTexture(const Output& output) {
  ui::Canvas canvas(64, 64);
  cairo_t* cr = canvas.cr();
  ui::setRadialSource(cr, 32, 32, 0, 32, 32, 22, {{0.0, ui::palette::kWhite, 0.8}, {1.0, ui::palette::kWhite, 0.0}});
  cairo_paint(cr);
  ui::starPath(cr, 32, 32, 62, 0.14);
  ui::setColor(cr, ui::palette::kWhite);
  cairo_fill(cr);
  canvas.savePng(output, kStarTexture);
}

void glintTexture(const Output& output) {
  ui::Canvas canvas(32, 32);
  cairo_t* cr = canvas.cr();
  ui::setRadialSource(
      cr, 16, 16, 0, 16, 16, 16,
      {{0.0, ui::palette::kWhite, 1.0}, {0.35, ui::palette::kWhite, 0.8}, {1.0, ui::palette::kWhite, 0.0}});
  cairo_paint(cr);
  canvas.savePng(output, kGlintTexture);
}

// --- Description ----------------------------------------------------------------

struct Color {
  double red = 1, green = 1, blue = 1, alpha = 1;
};

constexpr int kBlendSourceAlpha = 770;  // GL_SRC_ALPHA
constexpr int kBlendOne = 1;            // GL_ONE: additive
constexpr int kBlendOneMinusSourceAlpha = 771;

struct Emitter {
  int maxParticles = 50;
  double duration = -1;  // seconds; -1 emits for ever
  int emitterType = 0;   // 0 gravity, 1 radial
  double angle = 90, angleVariance = 0;
  double speed = 0, speedVariance = 0;
  double gravityX = 0, gravityY = 0;
  double radialAcceleration = 0, radialAccelVariance = 0;
  double tangentialAcceleration = 0, tangentialAccelVariance = 0;
  double lifespan = 1, lifespanVariance = 0;
  Color start, startVariance{0, 0, 0, 0}, finish{1, 1, 1, 0}, finishVariance{0, 0, 0, 0};
  double startSize = 20, startSizeVariance = 0, finishSize = 0, finishSizeVariance = 0;
  double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
  double sourceVarianceX = 0, sourceVarianceY = 0;
  double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
  double rotatePerSecond = 0, rotatePerSecondVariance = 0;
  int blendSource = kBlendSourceAlpha, blendDestination = kBlendOne;
  std::string_view texture = kStarTexture;
};

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

class PlistDict {
 public:
  explicit PlistDict(pugi::xml_node dict) : dict_(dict) {}
  void real(const char* key, double value) { add(key, "real", number(value)); }
  void integer(const char* key, int value) { add(key, "integer", std::to_string(value)); }
  void string(const char* key, std::string_view value) { add(key, "string", std::string(value)); }
  void color(const char* prefix, const Color& color) {
    const std::string p(prefix);
    real((p + "Red").c_str(), color.red);
    real((p + "Green").c_str(), color.green);
    real((p + "Blue").c_str(), color.blue);
    real((p + "Alpha").c_str(), color.alpha);
  }
  void colorVariance(const char* prefix, const Color& color) {
    const std::string p(prefix);
    real((p + "VarianceRed").c_str(), color.red);
    real((p + "VarianceGreen").c_str(), color.green);
    real((p + "VarianceBlue").c_str(), color.blue);
    real((p + "VarianceAlpha").c_str(), color.alpha);
  }

 private:
  void add(const char* key, const char* type, const std::string& value) {
    dict_.append_child("key").text().set(key);
    dict_.append_child(type).text().set(value.c_str());
  }
  pugi::xml_node dict_;
};

std::string toPlist(const Emitter& e) {
  pugi::xml_document doc;
  auto declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  doc.append_child(pugi::node_doctype)
      .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
  auto plist = doc.append_child("plist");
  plist.append_attribute("version") = "1.0";
  PlistDict d(plist.append_child("dict"));
  d.integer("maxParticles", e.maxParticles);
  d.real("duration", e.duration);
  d.integer("emitterType", e.emitterType);
  // A burst (a short duration) emits all its particles within that time; a
  // lasting emitter keeps its pool full.
  const double steadyRate = e.maxParticles / e.lifespan;
  d.real("emissionRate", e.duration > 0 ? std::max(steadyRate, e.maxParticles / e.duration) : steadyRate);
  d.real("angle", e.angle);
  d.real("angleVariance", e.angleVariance);
  d.real("speed", e.speed);
  d.real("speedVariance", e.speedVariance);
  d.real("gravityx", e.gravityX);
  d.real("gravityy", e.gravityY);
  d.real("radialAcceleration", e.radialAcceleration);
  d.real("radialAccelVariance", e.radialAccelVariance);
  d.real("tangentialAcceleration", e.tangentialAcceleration);
  d.real("tangentialAccelVariance", e.tangentialAccelVariance);
  d.real("particleLifespan", e.lifespan);
  d.real("particleLifespanVariance", e.lifespanVariance);
  d.color("startColor", e.start);
  d.colorVariance("startColor", e.startVariance);
  d.color("finishColor", e.finish);
  d.colorVariance("finishColor", e.finishVariance);
  d.real("startParticleSize", e.startSize);
  d.real("startParticleSizeVariance", e.startSizeVariance);
  d.real("finishParticleSize", e.finishSize);
  d.real("finishParticleSizeVariance", e.finishSizeVariance);
  d.real("rotationStart", e.rotationStart);
  d.real("rotationStartVariance", e.rotationStartVariance);
  d.real("rotationEnd", e.rotationEnd);
  d.real("rotationEndVariance", e.rotationEndVariance);
  d.real("sourcePositionVariancex", e.sourceVarianceX);
  d.real("sourcePositionVariancey", e.sourceVarianceY);
  d.real("maxRadius", e.maxRadius);
  d.real("maxRadiusVariance", e.maxRadiusVariance);
  d.real("minRadius", e.minRadius);
  d.real("minRadiusVariance", e.minRadiusVariance);
  d.real("rotatePerSecond", e.rotatePerSecond);
  d.real("rotatePerSecondVariance", e.rotatePerSecondVariance);
  d.integer("blendFuncSource", e.blendSource);
  d.integer("blendFuncDestination", e.blendDestination);
  d.string("textureFileName", e.texture);
  std::ostringstream text;
  doc.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
  return text.str();
}

// --- Effects -------------------------------------------------------------------

constexpr Color kGold{1.0, 0.85, 0.45, 1.0};
constexpr Color kWarmWhite{1.0, 0.97, 0.88, 1.0};

// The finished design: stars appear all over the screen (the emitter sits at
// its centre) and rain down for about two seconds.
Emitter fallingStars() {
  Emitter e;
  e.maxParticles = 160;
  e.duration = 1.0;
  e.angle = 270, e.angleVariance = 25;
  e.speed = 120, e.speedVariance = 60;
  e.gravityY = -420;
  e.lifespan = 1.3, e.lifespanVariance = 0.35;
  e.start = kGold, e.startVariance = {0.0, 0.15, 0.3, 0.0};
  e.finish = {1.0, 1.0, 1.0, 0.0};
  e.startSize = 46, e.startSizeVariance = 18, e.finishSize = 18, e.finishSizeVariance = 8;
  e.rotationStart = 0, e.rotationStartVariance = 45, e.rotationEnd = 180, e.rotationEndVariance = 120;
  e.sourceVarianceX = 320, e.sourceVarianceY = 520;
  return e;
}

// Play: a ring of gold stars bursting out of the button and spinning away.
Emitter playBurst() {
  Emitter e;
  e.maxParticles = 48;
  e.duration = 0.3;
  e.emitterType = 1;
  e.angle = 0, e.angleVariance = 180;
  e.lifespan = 0.8, e.lifespanVariance = 0.2;
  e.maxRadius = 40, e.maxRadiusVariance = 10, e.minRadius = 320, e.minRadiusVariance = 60;
  e.rotatePerSecond = 120, e.rotatePerSecondVariance = 40;
  e.start = kGold, e.startVariance = {0.0, 0.1, 0.25, 0.0};
  e.finish = {1.0, 1.0, 1.0, 0.0};
  e.startSize = 56, e.startSizeVariance = 16, e.finishSize = 16;
  e.rotationEnd = 360, e.rotationEndVariance = 90;
  return e;
}

// A single slow twinkle beside a stone, for ever.
Emitter singleStar() {
  Emitter e;
  e.maxParticles = 2;
  e.lifespan = 1.4, e.lifespanVariance = 0.4;
  e.start = kWarmWhite;
  e.finish = {1.0, 0.9, 0.6, 0.0};
  e.startSize = 34, e.startSizeVariance = 8, e.finishSize = 0;
  e.rotationStart = 0, e.rotationEnd = 90;
  e.sourceVarianceX = 6, e.sourceVarianceY = 6;
  return e;
}

// A placed stone: small copies of the stone (the scene swaps in its picture)
// spring out of the slot and fade. Normal blending keeps the stone's colours.
Emitter stoneApply() {
  Emitter e;
  e.maxParticles = 12;
  e.duration = 0.08;
  e.angle = 90, e.angleVariance = 180;
  e.speed = 70, e.speedVariance = 25;
  e.lifespan = 0.45, e.lifespanVariance = 0.1;
  e.finish = {1.0, 1.0, 1.0, 0.0};
  e.startSize = 14, e.startSizeVariance = 4, e.finishSize = 4;
  e.rotationEndVariance = 180;
  e.blendDestination = kBlendOneMinusSourceAlpha;
  return e;
}

// The hint: glints circling the slot the view has zoomed onto, until a stone
// is placed (shown at zoom 5, so the ring is small in layer units).
Emitter hintRing() {
  Emitter e;
  e.maxParticles = 24;
  e.emitterType = 1;
  e.angle = 0, e.angleVariance = 180;
  e.lifespan = 1.0, e.lifespanVariance = 0.2;
  e.maxRadius = 22, e.maxRadiusVariance = 2, e.minRadius = 22;
  e.rotatePerSecond = 160;
  e.start = kGold;
  e.finish = {1.0, 1.0, 1.0, 0.0};
  e.startSize = 9, e.startSizeVariance = 3, e.finishSize = 3;
  e.texture = kGlintTexture;
  return e;
}

// A refilled stock: gold stars fountain from the button and fall back.
Emitter reward() {
  Emitter e;
  e.maxParticles = 60;
  e.duration = 0.35;
  e.angle = 90, e.angleVariance = 70;
  e.speed = 260, e.speedVariance = 80;
  e.gravityY = -520;
  e.lifespan = 1.0, e.lifespanVariance = 0.25;
  e.start = kGold, e.startVariance = {0.0, 0.1, 0.2, 0.0};
  e.finish = {1.0, 0.95, 0.7, 0.0};
  e.startSize = 40, e.startSizeVariance = 12, e.finishSize = 12;
  e.rotationEndVariance = 270;
  return e;
}

// The chosen level box: a quick flash of stars and glints around the box.
Emitter levelChosen() {
  Emitter e;
  e.maxParticles = 70;
  e.duration = 0.25;
  e.angle = 90, e.angleVariance = 180;
  e.speed = 300, e.speedVariance = 90;
  e.radialAcceleration = -260;
  e.lifespan = 0.8, e.lifespanVariance = 0.2;
  e.start = kWarmWhite, e.startVariance = {0.0, 0.1, 0.3, 0.0};
  e.finish = {1.0, 0.8, 0.4, 0.0};
  e.startSize = 50, e.startSizeVariance = 14, e.finishSize = 10;
  e.rotationEndVariance = 200;
  e.sourceVarianceX = 110, e.sourceVarianceY = 130;
  return e;
}

void particles(const Output& output) {
  starTexture(output);
  glintTexture(output);
  output.write(names::fallingstar, toPlist(fallingStars()));
  output.write(names::PlayParticle, toPlist(playBurst()));
  output.write(names::Single_Star_Particle, toPlist(singleStar()));
  output.write(names::Stone_Apply_Particle, toPlist(stoneApply()));
  output.write(names::Diamond_Hint_Particle, toPlist(hintRing()));
  output.write(names::Reward_Particle, toPlist(reward()));
  output.write(names::Tool_Complete_3, toPlist(levelChosen()));
}

ASSETGEN_STEP("particles", 0, particles);

}  // namespace
}  // namespace assetgen

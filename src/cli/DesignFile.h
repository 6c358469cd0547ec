#pragma once
// Design files: the JSON that describes an antenna to synthesise, read into the
// core's designs with every refusal naming the key, the value and why.
#include <QString>
#include <QStringList>

#include "core/design/Synthesis.h"

namespace vantrel::cli {

// What a design file gave besides the design: for the report's list of elements.
struct DesignText {
  QString kind;         // "azimuth" or "elevation"
  QString element;      // "cardioid", "cosine" or the file
  QStringList summary;  // "frequency 98.7 MHz", ...
  QStringList rows;     // one line per element and its feed
};

// False with `error` ("panels[1].radius = -0.5: a distance cannot be negative")
// when the file cannot be read or a key is wrong.
bool ReadAzimuthDesign(const QString& path, AzimuthDesign& design, DesignText& text, QString& error);
bool ReadElevationDesign(const QString& path, ElevationDesign& design, DesignText& text, QString& error);
// Either, by the file's "bays" or "panels" key.
bool ReadDesignText(const QString& path, DesignText& text, QString& error);

}  // namespace vantrel::cli

/*
 * Declares the develop and production build flavors, their names in index order, and conversions
 * between a flavor and text.
 */
#pragma once

#include <QString>
#include <optional>

#include "shared/enum_traits.h"

enum class Flavor { develop, production };
TAVRINOR_ENUM_NAMES(Flavor, develop, production)

QString flavorName(Flavor flavor);                          // "develop" / "production"
std::optional<Flavor> flavorFromName(const QString &name);  // exact comparison
QString flavorText(Flavor flavor);                          // "Flavor.develop"

#include "gdal_library.h"

#include <dlfcn.h>

#include <optional>

namespace zemlan::terrain {
namespace {

// GDAL's cache of blocks: the tiles are read a small window at a time, and
// a window is seldom read twice.
constexpr int kCacheBytes = 4 * 1024 * 1024;

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

std::optional<GdalLibrary> Load() {
  void* library = dlopen(ZEMLAN_GDAL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!library) return std::nullopt;
  GdalLibrary gdal{};
  const bool found =
      Find(library, "GDALAllRegister", gdal.allRegister) && Find(library, "CPLSetErrorHandler", gdal.setErrorHandler) &&
      Find(library, "CPLQuietErrorHandler", gdal.quietErrorHandler) &&
      Find(library, "CPLSetConfigOption", gdal.setConfigOption) && Find(library, "GDALSetCacheMax", gdal.setCacheMax) &&
      Find(library, "GDALOpenEx", gdal.openEx) && Find(library, "GDALClose", gdal.close) &&
      Find(library, "GDALGetRasterCount", gdal.rasterCount) && Find(library, "GDALGetSpatialRef", gdal.spatialRef) &&
      Find(library, "OSRIsGeographic", gdal.isGeographic) && Find(library, "GDALGetGeoTransform", gdal.geoTransform) &&
      Find(library, "GDALGetRasterXSize", gdal.rasterWidth) && Find(library, "GDALGetRasterYSize", gdal.rasterHeight) &&
      Find(library, "GDALGetRasterBand", gdal.rasterBand) &&
      Find(library, "GDALGetRasterNoDataValue", gdal.noDataValue) && Find(library, "GDALRasterIO", gdal.rasterIO);
  if (!found) return std::nullopt;
  gdal.allRegister();
  gdal.setErrorHandler(gdal.quietErrorHandler);
  // Opening a file does not list its folder, which in a folder of many files
  // would cost more than the file.
  gdal.setConfigOption("GDAL_DISABLE_READDIR_ON_OPEN", "EMPTY_DIR");
  gdal.setCacheMax(kCacheBytes);
  return gdal;
}

}  // namespace

const GdalLibrary* Gdal() {
  static const std::optional<GdalLibrary> gdal = Load();
  return gdal ? &*gdal : nullptr;
}

}  // namespace zemlan::terrain

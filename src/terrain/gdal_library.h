// GDAL, loaded when the first folder of tiles is read: its library and the
// many libraries it links stay out of every other run of the program (the
// window's start, the log check under a tight memory limit).
#pragma once

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_srs_api.h>

namespace zemlan::terrain {

// The functions of GDAL that the tiles need.
struct GdalLibrary {
  decltype(&GDALAllRegister) allRegister;
  decltype(&CPLSetErrorHandler) setErrorHandler;
  decltype(&CPLQuietErrorHandler) quietErrorHandler;
  decltype(&CPLSetConfigOption) setConfigOption;
  decltype(&GDALSetCacheMax) setCacheMax;
  decltype(&GDALOpenEx) openEx;
  decltype(&GDALClose) close;
  decltype(&GDALGetRasterCount) rasterCount;
  decltype(&GDALGetSpatialRef) spatialRef;
  decltype(&OSRIsGeographic) isGeographic;
  decltype(&GDALGetGeoTransform) geoTransform;
  decltype(&GDALGetRasterXSize) rasterWidth;
  decltype(&GDALGetRasterYSize) rasterHeight;
  decltype(&GDALGetRasterBand) rasterBand;
  decltype(&GDALGetRasterNoDataValue) noDataValue;
  decltype(&GDALRasterIO) rasterIO;
};

// GDAL loaded and set up once (its messages kept off the terminal, a bounded
// cache); null where its library cannot be loaded.
const GdalLibrary* Gdal();

}  // namespace zemlan::terrain

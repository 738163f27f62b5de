#include "study/plots/plot_render.h"

#ifdef TAVEN_HAVE_PLOT_RENDERING
#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#endif

namespace taven::study {

#ifdef TAVEN_HAVE_PLOT_RENDERING

namespace {

// PNG pixels per SVG unit: twice the screen's, sharp in a report.
constexpr double PNG_SCALE = 2;

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool plot_rendering_built() {
  return true;
}

std::optional<std::string> render_plot(const std::string& svg, PlotImage image,
                                       std::string& problem) {
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (handle == nullptr) {
    problem = error != nullptr ? error->message : "the drawing could not be read";
    if (error != nullptr) g_error_free(error);
    return std::nullopt;
  }
  gdouble width = 0;
  gdouble height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
    g_object_unref(handle);
    problem = "the drawing has no size";
    return std::nullopt;
  }
  std::string bytes;
  const double scale = image == PlotImage::png ? PNG_SCALE : 1;
  cairo_surface_t* surface =
      image == PlotImage::png
          ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                       static_cast<int>(std::ceil(width * scale)),
                                       static_cast<int>(std::ceil(height * scale)))
          : cairo_pdf_surface_create_for_stream(append_bytes, &bytes, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  const RsvgRectangle viewport = {0, 0, width, height};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error) != 0;
  cairo_destroy(cr);
  if (drawn && image == PlotImage::png) {
    if (cairo_surface_write_to_png_stream(surface, append_bytes, &bytes) != CAIRO_STATUS_SUCCESS)
      problem = "the PNG could not be made";
  }
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  if (!drawn) {
    problem = error != nullptr ? error->message : "the drawing could not be rendered";
    if (error != nullptr) g_error_free(error);
    return std::nullopt;
  }
  if (status != CAIRO_STATUS_SUCCESS) problem = cairo_status_to_string(status);
  if (!problem.empty()) return std::nullopt;
  return bytes;
}

#else

bool plot_rendering_built() {
  return false;
}

std::optional<std::string> render_plot(const std::string&, PlotImage, std::string& problem) {
  problem = "this taven-study was built without librsvg and cairo";
  return std::nullopt;
}

#endif

}  // namespace taven::study

/*
 * Turns an SVG document into PNG or PDF bytes in memory. The libraries are opened with dlopen, and
 * renderer() keeps their functions in one table that plot_renderer_missing and render_plot share.
 * Whichever of the two runs first does the loading, and its outcome, good or bad, holds for the
 * rest of the run. Without TAVEN_HAVE_PLOT_RENDERING the same three public functions are still
 * defined, but only report that the renderer is not built in.
 */
#include "study/plots/plot_render.h"

#ifdef TAVEN_HAVE_PLOT_RENDERING
#include <cairo-pdf.h>
#include <cairo.h>
#include <dlfcn.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <mutex>
#endif

namespace taven::study {

#ifdef TAVEN_HAVE_PLOT_RENDERING

namespace {

// PNG pixels per SVG unit: twice the screen's, sharp in a report.
constexpr double PNG_SCALE = 2;

// The write callback given to cairo, with the output string as its closure. It appends by length
// because the data is binary and may hold zero bytes, and it may be called several times for one
// file.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// librsvg and cairo, loaded when a plot is first rendered or checked, not
// when the program starts: a run without a PNG or PDF plot neither maps
// them nor pays for their start (some thirty libraries, 7 MB of memory).
struct Renderer {
  // decltype takes each signature from the library's header without referring to the symbol at
  // link time. The pointers may be called only while `missing` is empty, since after a failed load
  // some or all of them are null.
  decltype(&::rsvg_handle_new_from_data) handle_new_from_data = nullptr;
  decltype(&::rsvg_handle_get_intrinsic_size_in_pixels) get_intrinsic_size_in_pixels = nullptr;
  decltype(&::rsvg_handle_render_document) render_document = nullptr;
  decltype(&::g_object_unref) object_unref = nullptr;
  decltype(&::g_error_free) error_free = nullptr;
  decltype(&::cairo_image_surface_create) image_surface_create = nullptr;
  decltype(&::cairo_pdf_surface_create_for_stream) pdf_surface_create_for_stream = nullptr;
  decltype(&::cairo_create) create = nullptr;
  decltype(&::cairo_scale) scale = nullptr;
  decltype(&::cairo_destroy) destroy = nullptr;
  decltype(&::cairo_surface_write_to_png_stream) surface_write_to_png_stream = nullptr;
  decltype(&::cairo_surface_finish) surface_finish = nullptr;
  decltype(&::cairo_surface_status) surface_status = nullptr;
  decltype(&::cairo_surface_destroy) surface_destroy = nullptr;
  decltype(&::cairo_status_to_string) status_to_string = nullptr;
  std::string missing;  // why it could not be loaded; empty when it was
};

template <typename Function>
void find(void* library, const char* name, Function& function, std::string& missing) {
  // The first failure sticks: later lookups are skipped, so `missing` names the first function
  // that was not found.
  if (!missing.empty()) return;
  function = reinterpret_cast<Function>(::dlsym(library, name));
  if (function == nullptr) missing = std::string("no ") + name;
}

const Renderer& renderer() {
  static Renderer loaded;
  static std::once_flag once;
  // Callers on other threads wait here until the table is filled; after that it is only read.
  std::call_once(once, [] {
    Renderer& r = loaded;
    // RTLD_NOW makes unresolved functions fail here and not in the middle of a rendering. The
    // handles are never closed, because the pointers in the table stay in use until the program
    // ends.
    void* svg = ::dlopen("librsvg-2.so.2", RTLD_NOW | RTLD_LOCAL);
    // Cairo is not tried once librsvg has failed, so dlerror below still describes the first
    // failure.
    void* cairo = svg == nullptr ? nullptr : ::dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
    if (svg == nullptr || cairo == nullptr) {
      const char* why = ::dlerror();
      r.missing = why != nullptr ? why : "librsvg and cairo cannot be loaded";
      return;
    }
    // GLib's functions come with librsvg, on which it is built.
    find(svg, "rsvg_handle_new_from_data", r.handle_new_from_data, r.missing);
    find(svg, "rsvg_handle_get_intrinsic_size_in_pixels", r.get_intrinsic_size_in_pixels,
         r.missing);
    find(svg, "rsvg_handle_render_document", r.render_document, r.missing);
    // dlsym on a handle also searches the libraries it depends on, which is how this and the next
    // name are found through librsvg.
    find(svg, "g_object_unref", r.object_unref, r.missing);
    find(svg, "g_error_free", r.error_free, r.missing);
    find(cairo, "cairo_image_surface_create", r.image_surface_create, r.missing);
    find(cairo, "cairo_pdf_surface_create_for_stream", r.pdf_surface_create_for_stream, r.missing);
    find(cairo, "cairo_create", r.create, r.missing);
    find(cairo, "cairo_scale", r.scale, r.missing);
    find(cairo, "cairo_destroy", r.destroy, r.missing);
    find(cairo, "cairo_surface_write_to_png_stream", r.surface_write_to_png_stream, r.missing);
    find(cairo, "cairo_surface_finish", r.surface_finish, r.missing);
    find(cairo, "cairo_surface_status", r.surface_status, r.missing);
    find(cairo, "cairo_surface_destroy", r.surface_destroy, r.missing);
    find(cairo, "cairo_status_to_string", r.status_to_string, r.missing);
  });
  return loaded;
}

}  // namespace

bool plot_rendering_built() {
  return true;
}

std::optional<std::string> plot_renderer_missing() {
  const Renderer& r = renderer();
  if (r.missing.empty()) return std::nullopt;
  return r.missing;
}

// `problem` must come in empty, because the end of the function takes any text in it as a failure.
std::optional<std::string> render_plot(const std::string& svg, PlotImage image,
                                       std::string& problem) {
  const Renderer& r = renderer();
  if (!r.missing.empty()) {
    problem = "librsvg and cairo cannot be loaded (" + r.missing + ")";
    return std::nullopt;
  }
  GError* error = nullptr;
  RsvgHandle* handle =
      r.handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (handle == nullptr) {
    // The message belongs to the GError, so it is copied before the error is freed.
    problem = error != nullptr ? error->message : "the drawing could not be read";
    if (error != nullptr) r.error_free(error);
    return std::nullopt;
  }
  gdouble width = 0;
  gdouble height = 0;
  if (!r.get_intrinsic_size_in_pixels(handle, &width, &height)) {
    r.object_unref(handle);
    problem = "the drawing has no size";
    return std::nullopt;
  }
  std::string bytes;
  // For PNG, a drawing 350.3 units wide becomes 700.6 pixels, rounded up to 701 so that the edge
  // is not cut off. A PDF holds vectors and needs no enlarging.
  const double scale = image == PlotImage::png ? PNG_SCALE : 1;
  // The PDF surface writes into `bytes` by itself, so the string must outlive it; the PNG surface
  // only holds pixels until they are written out below.
  cairo_surface_t* surface =
      image == PlotImage::png
          ? r.image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(width * scale)),
                                   static_cast<int>(std::ceil(height * scale)))
          : r.pdf_surface_create_for_stream(append_bytes, &bytes, width, height);
  cairo_t* cr = r.create(surface);
  r.scale(cr, scale, scale);
  // The viewport is in unscaled units, since the context already applies the scale.
  const RsvgRectangle viewport = {0, 0, width, height};
  const bool drawn = r.render_document(handle, cr, &viewport, &error) != 0;
  r.destroy(cr);
  if (drawn && image == PlotImage::png) {
    if (r.surface_write_to_png_stream(surface, append_bytes, &bytes) != CAIRO_STATUS_SUCCESS)
      problem = "the PNG could not be made";
  }
  // Finishing makes a PDF surface write out the rest of its file, so `bytes` is complete only
  // after this. The status is read afterwards to catch errors from that last writing, and before
  // the surface is destroyed.
  r.surface_finish(surface);
  const cairo_status_t status = r.surface_status(surface);
  r.surface_destroy(surface);
  r.object_unref(handle);
  if (!drawn) {
    problem = error != nullptr ? error->message : "the drawing could not be rendered";
    if (error != nullptr) r.error_free(error);
    return std::nullopt;
  }
  // Cairo hands back a surface in an error state, not null, when it cannot create one, so such a
  // failure can show up here too. Its text replaces the general PNG message.
  if (status != CAIRO_STATUS_SUCCESS) problem = r.status_to_string(status);
  if (!problem.empty()) return std::nullopt;
  return bytes;
}

#else

bool plot_rendering_built() {
  return false;
}

// plot_path_refused asks plot_rendering_built first and so gives its own message in this build.
std::optional<std::string> plot_renderer_missing() {
  return std::string("this taven-study was built without librsvg and cairo");
}

std::optional<std::string> render_plot(const std::string& /*svg*/, PlotImage /*image*/,
                                       std::string& problem) {
  problem = "this taven-study was built without librsvg and cairo";
  return std::nullopt;
}

#endif

}  // namespace taven::study

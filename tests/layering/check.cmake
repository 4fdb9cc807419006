# Fails when a source includes a header of a layer above its own, or when widget code appears below
# ui. Run as: cmake -DSRC=<source folder> -P check.cmake
cmake_policy(SET CMP0057 NEW)

# Folders and their layers, lowest first. The core's folders keep their own order inside qor_core.
set(rank_platform 0)
set(rank_geom 1)
set(rank_base 2)
set(rank_model 3)
set(rank_room 4)
set(rank_surface 5)
set(rank_layout 5)
set(rank_estimate 5)
set(rank_cmd 6)
set(rank_store 7)
set(rank_scene 8)
set(rank_sheet 9)
set(rank_pathtrace 10)
set(rank_desktop 11)
set(rank_viewport 12)
set(rank_offer 13)
set(rank_ui 14)
set(rank_app 15)

# Inside desktop and ui the subfolders keep an order of their own, lowest first. In desktop the
# interaction and presentation logic use the session; in ui the kit uses no other ui folder (only
# the QString text helpers at the root of ui), the image caches and the workspace sit on the kit,
# the views and panels on the workspace, and the main window on all of them.
set(subrank_desktop/session 0)
set(subrank_desktop/interact 1)
set(subrank_desktop/present 1)
set(subrank_ui 0)
set(subrank_ui/kit 1)
set(subrank_ui/thumbs 2)
set(subrank_ui/workspace 2)
foreach(sub plan properties catalog panels views view3d offer photo editors cloud welcome)
  set(subrank_ui/${sub} 3)
endforeach()
set(subrank_ui/window 4)

# Includes across folders of one layer, or upward, that the design asks for; anything else fails.
# "a>b" lets folder a include any header of folder b, "a>b/h.h" only that header.
set(allowed
  # Faces are laid by the layout engine, which reads faces and rooms back while it searches.
  "surface>layout" "layout>surface"
  # The estimate prices laid faces; faces and layouts read the tile facts the estimate keeps.
  "estimate>surface" "surface>estimate" "estimate>layout" "layout>estimate"
  # A face finish stores its layout parameters; a project carries its own patterns into the library.
  "model>layout/layout_params.h" "model>layout/pattern_file.h" "model>layout/pattern_library.h"
  # Forms and the project outline read the pick shared by every view.
  "desktop/present>desktop/interact/selection.h" "desktop/present>desktop/interact/selection_helpers.h"
  # Snap captions write sizes and counts as the other captions do.
  "desktop/interact>desktop/present/fixed_text.h" "desktop/interact>desktop/present/grouped_number.h"
  # The session saves the own-tile editor's draft, checked by the form's own rules, and keys the
  # showroom's prices by names trimmed as the catalogue tree trims them.
  "desktop/session>desktop/present/tile_draft.h" "desktop/session>desktop/present/catalog_tree.h"
  # The offer view opens the salon dialog; the offer's room pictures trace outlines with the plan's path.
  "ui/offer>ui/panels/salon_settings_dialog.h" "ui/offer>ui/plan/shape_path.h"
  # The sheets view holds the offer page; the estimate reads discounts as the offer does and freezes
  # prices on the offer's date, writing its workbook from the copy an offer is issued from; its
  # delegates read swatches from item data as the catalogue does.
  "ui/views>ui/offer/offer_view.h" "ui/views>ui/offer/offer_render.h" "ui/views>ui/offer/frozen_prices.h"
  "ui/views>ui/catalog/variant_pixmap.h"
  # The photo window and the room tour build their scene with the 3D view's own scene input, never
  # a copy of it; the tour renders with the photo window's renderers and its room outline, on the
  # device the photo would take.
  "ui/photo>ui/window/scene3d_job.h" "ui/cloud>ui/window/scene3d_job.h" "ui/cloud>ui/photo/photo_renderers.h"
  "ui/cloud>ui/photo/photo_camera.h" "ui/cloud>ui/photo/photo_quality.h"
  # The downloads and settings windows steer the network catalogue's mirror and installer and ask
  # for the program's update check.
  "ui/panels>ui/catalog/catalog_mirror.h" "ui/panels>ui/catalog/catalog_install.h"
  "ui/panels>ui/catalog/catalog_startup.h" "ui/panels>ui/cloud/update_settings.h"
  # The catalogue mirror's transfers end by the deadlines every network reply has.
  "ui/catalog>ui/cloud/cloud_api.h"
  # The shower zone page picks its drain cover's metal with the catalogue's material picker.
  "ui/properties>ui/catalog/material_picker.h"
  # A product's detail cards show the library material's swatch; the furniture page duplicates a
  # module with the window's own copy and paste, which work from a workspace alone.
  "ui/properties>ui/catalog/material_swatch.h" "ui/properties>ui/window/main_window.h"
  "ui/properties>ui/window/salon_clip.h"
  # The 3D view shows the plan's brush cursor while a brush is on.
  "ui/view3d>ui/plan/plan_view.h"
  # The layout scheme menu of a face's context commands shows each scheme's picture.
  "ui/workspace>ui/thumbs/pattern_icon.h"
  # The variant comparison pictures each variant's faces as the offer pictures its rooms.
  "ui/editors>ui/offer/offer_render.h")

# The unit a path belongs to: the folder, or for desktop and ui the folder with its subfolder
# ("desktop/session", "ui/kit"; a file at the root of ui is "ui").
function(unit_of path out)
  string(REGEX MATCH "^[^/]+" folder "${path}")
  set(unit ${folder})
  if(folder STREQUAL "desktop" OR folder STREQUAL "ui")
    if(path MATCHES "^[^/]+/([^/]+)/")
      set(unit ${folder}/${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out} ${unit} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(failures "")
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  if(NOT DEFINED rank_${folder})
    string(APPEND failures "  ${file}: folder '${folder}' has no layer\n")
    continue()
  endif()
  unit_of(${file} unit)
  if((folder STREQUAL "desktop" OR folder STREQUAL "ui") AND NOT DEFINED subrank_${unit})
    string(APPEND failures "  ${file}: folder '${unit}' has no place in the order of ${folder}\n")
    continue()
  endif()
  set(own ${rank_${folder}})
  file(STRINGS ${SRC}/${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*\"(([^/\"]+)/[^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      set(target ${CMAKE_MATCH_2})
      if(DEFINED rank_${target} AND NOT target STREQUAL folder AND NOT rank_${target} LESS own
         AND NOT "${folder}>${target}" IN_LIST allowed AND NOT "${folder}>${header}" IN_LIST allowed)
        string(APPEND failures "  ${file}: includes ${target} (not below ${folder}): ${line}\n")
      elseif(target STREQUAL folder AND DEFINED subrank_${unit})
        unit_of(${header} to)
        if(NOT to STREQUAL unit AND (NOT DEFINED subrank_${to} OR NOT subrank_${to} LESS subrank_${unit})
           AND NOT "${unit}>${to}" IN_LIST allowed AND NOT "${unit}>${header}" IN_LIST allowed)
          string(APPEND failures "  ${file}: includes ${to} (not below ${unit}): ${line}\n")
        endif()
      endif()
    endif()
    if(own LESS rank_ui AND line MATCHES "<(QtWidgets/|QWidget|QApplication|QMainWindow|QDialog)")
      string(APPEND failures "  ${file}: widget header below ui: ${line}\n")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Layering violations:\n${failures}")
endif()
list(LENGTH files count)
message(STATUS "layering: ${count} files checked, no upward include")

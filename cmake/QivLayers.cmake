# The layers of the program, lowest first, and the source folders of each:
#   core <- db <- dal <- biz <- timing subsystems <- app.
# A layer may use the layers before it in this list and never one after it.
set(QIV_LAYERS core db dal biz timing app)
set(QIV_LAYER_core core)
set(QIV_LAYER_db db)
set(QIV_LAYER_dal dal)
set(QIV_LAYER_biz biz)
set(QIV_LAYER_timing events race racedata ranking prgs displayboard serial printer reports devices)
set(QIV_LAYER_app app)
# Inside the timing layer the folders are ordered too, lowest first; the
# output folders share the last place and include none of each other.
# `scripts/check-layers` checks the includes of the sources against it.
set(QIV_FOLDER_ORDER_timing events racedata ranking race prgs "displayboard serial printer reports devices")

# Folders built as a static library of their own inside their layer: their
# fuzzer instruments them alone and links the rest of the build.
set(QIV_OWN_LIBRARY_FOLDERS racedata)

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

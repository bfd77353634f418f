from . import bali, berlin, lapland, new_york, peru, san_francisco

CITIES = [module.CITY for module in (new_york, berlin, bali, san_francisco, peru, lapland)]

"""Reads what the import page and the own-tile editor wrote into the user's folders, knowing nothing
of Qt or of our JSON writer: "assets.json" with the product (its id, model file named by the file's
SHA-256, source, price in kopecks, model scale and fit) or a relief map's name (the first 16 hex
digits of the SHA-1 of the photo's path, then the strength). Prints "ok" or the first fault."""
import hashlib
import json
import os
import sys


def check_asset(assets_path, price):
    with open(assets_path, encoding="utf-8") as f:
        data = json.load(f)
    assets = data["assets"] if isinstance(data, dict) else data
    assert len(assets) == 1, assets
    asset = assets[0]
    assert asset["id"] == "MY-A1", asset["id"]
    model = asset["model"]
    assert model.startswith("models/") and model.endswith(".glb"), model
    with open(os.path.join(os.path.dirname(assets_path), model), "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    assert model == "models/" + digest + ".glb", (model, digest)
    assert asset["source"] == "user", asset.get("source")
    assert asset["price"] == int(price) and isinstance(asset["price"], int), asset["price"]
    assert asset["modelScale"] == 1, asset["modelScale"]
    assert asset["modelFit"] is True, asset["modelFit"]


def check_relief(map_path, photo_path, strength):
    name = hashlib.sha1(photo_path.encode("utf-8")).hexdigest()[:16] + "-" + strength + ".png"
    assert os.path.basename(map_path) == name, (map_path, name)


def main():
    if sys.argv[1] == "asset":
        check_asset(sys.argv[2], sys.argv[3])
    else:
        check_relief(sys.argv[2], sys.argv[3], sys.argv[4])
    print("ok")


if __name__ == "__main__":
    main()

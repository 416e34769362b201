"""The records of the shipped configuration document (assets/appconfig.txt), for generators that
draw names or numbers from it: every object with an "id" and a "data" object, wherever it sits."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def records():
    with open(os.path.join(ROOT, "assets", "appconfig.txt")) as f:
        doc = json.load(f)
    stack = [doc]
    while stack:
        node = stack.pop()
        if isinstance(node, dict):
            if "id" in node and isinstance(node.get("data"), dict):
                yield node
            stack.extend(reversed(list(node.values())))
        elif isinstance(node, list):
            stack.extend(reversed(node))

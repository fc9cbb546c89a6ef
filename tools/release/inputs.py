"""What the release's builders are given: their required options and the
time every artefact is stamped with."""

import argparse
import os


def arguments(*names):
    """The command line's --<name> options, each required."""
    parser = argparse.ArgumentParser()
    for name in names:
        parser.add_argument("--" + name, required=True)
    return parser.parse_args()


def source_date_epoch():
    """SOURCE_DATE_EPOCH (the release's commit time), 0 where it is not set."""
    return int(os.environ.get("SOURCE_DATE_EPOCH", "0"))

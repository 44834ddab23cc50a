#!/bin/sh
# A driver that takes its request lines and never answers, as a hung ko-probe
# looks to the test scripts. It gives up after half a minute, so that a harness
# that fails to stop it still ends (with no answers) rather than hang CI.
exec sleep 30

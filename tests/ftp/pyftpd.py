# A pyftpdlib server for the FTP tests: serves the folder given as the first
# argument to the user "user" (password "secret pass", and "bob" with "bob pass") on 127.0.0.1, on a free
# port that it prints as its first line. A second argument, when given, caps
# how many bytes a second it reads from an upload (to cancel one mid-way).
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

logging.basicConfig(level=logging.ERROR)
authorizer = DummyAuthorizer()
authorizer.add_user("user", "secret pass", sys.argv[1], perm="elradfmwMT")
# A second account on the same folder, for an album with an account of its own.
authorizer.add_user("bob", "bob pass", sys.argv[1], perm="elradfmwMT")


class Handler(FTPHandler):
    pass


Handler.authorizer = authorizer
if len(sys.argv) > 2:
    ThrottledDTPHandler.read_limit = int(sys.argv[2])
    Handler.dtp_handler = ThrottledDTPHandler
Handler.permit_foreign_addresses = False
Handler.timeout = 120
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()

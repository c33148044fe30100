-- Item import cases.
--
-- Customer C0039 (whose parent account is C0004) ordered items A00213, A00230
-- and A00247 in sales order 17003. The parent knows A00213 by its own code
-- and has a special price for A00230; the child knows A00230 by a code of its
-- own; the other child C0040, who ordered nothing, knows A00213 as well.
INSERT INTO OSCN (ItemCode, CardCode, Substitute)
VALUES ('A00213', 'C0004', 'K04-0213'), ('A00230', 'C0039', 'K39-0230'), ('A00213', 'C0040', 'K40-0213');
INSERT INTO OSPP (ItemCode, CardCode, Price, Currency, Discount, ListNum)
VALUES ('A00230', 'C0004', 19.9, 'ILS', 5, 1);

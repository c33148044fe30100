-- Product trees for the marking of tree components in the item selection:
-- a kit with a component listed twice, an empty and an unknown component; a
-- kit whose code holds an apostrophe and whose tree is for two kits (a
-- fraction of copies); a tree for zero kits; and a tree of type 'T'.
INSERT INTO OITM (ItemCode, ItemName, FrgnName, ItmsGrpCod, FirmCode, CodeBars, SuppCatNum, CardCode,
                  BuyUnitMsr, NumInBuy, SalUnitMsr, NumInSale, OnHand, FrozenFor, ManSerNum, TreeType,
                  InvntItem, SellItem, PrchseItem)
VALUES ('TK01', 'ערכת בדיקה', 'Test kit', 101, 1, '7290099000019', 'SUP-TK01', 'S0002', 'יחידה', 1, 'יחידה', 1, 5, 'N', 'N', 'S', 'Y', 'Y', 'Y'),
       ('TK''02', 'ערכת גרש', 'Apostrophe kit', 101, 1, '7290099000026', 'SUP-TK02', 'S0002', 'יחידה', 1, 'יחידה', 1, 5, 'N', 'N', 'A', 'Y', 'Y', 'Y'),
       ('TK03', 'ערכת אפס', 'Zero kit', 101, 1, '7290099000033', 'SUP-TK03', 'S0002', 'יחידה', 1, 'יחידה', 1, 5, 'N', 'N', 'S', 'Y', 'Y', 'Y'),
       ('TK04', 'ערכת תבנית', 'Template kit', 101, 1, '7290099000040', 'SUP-TK04', 'S0002', 'יחידה', 1, 'יחידה', 1, 5, 'N', 'N', 'T', 'Y', 'Y', 'Y');
INSERT INTO OITT (Code, TreeType, Qauntity, PriceList, ToWH) VALUES
  ('TK01', 'S', 1, 1, '01'), ('TK''02', 'A', 2, 1, '01'), ('TK03', 'S', 0, 1, '01'), ('TK04', 'T', 1, 1, '01');
INSERT INTO ITT1 (Father, ChildNum, Code, Quantity, Warehouse, Price, Currency) VALUES
  ('TK01', 0, 'A00011', 4, '01', 1, 'ILS'),
  ('TK01', 1, 'A00012', 2, '01', 1, 'ILS'),
  ('TK01', 2, '', 1, '01', 1, 'ILS'),
  ('TK01', 3, 'ZZ999', 1, '01', 1, 'ILS'),
  ('TK01', 4, 'A00012', 3, '01', 1, 'ILS'),
  ('TK''02', 0, 'A00013', 5, '01', 1, 'ILS'),
  ('TK03', 0, 'A00014', 1, '01', 1, 'ILS'),
  ('TK04', 0, 'A00015', 1, '01', 1, 'ILS');
